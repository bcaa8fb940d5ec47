// Gaps of the browser build's C library (emscripten 3.1.6's musl), included ahead of every
// source file of that build only (tools/web/web.cmake).
#pragma once
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
// The browser's file system has no renameat2 and no hard links. The page is one thread and the
// data folder is its own, so looking first and renaming then refuses to replace as the kernel's
// RENAME_NOREPLACE does. Only paths relative to the working folder (AT_FDCWD) are used.
static inline int renameat2(int, const char* from, int, const char* to, unsigned flags) {
    struct stat seen;
    if ((flags & RENAME_NOREPLACE) && lstat(to, &seen) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from, to);
}
#endif
