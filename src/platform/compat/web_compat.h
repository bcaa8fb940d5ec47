// Gaps of the browser build's C library (emscripten 3.1.6's musl), included ahead of every
// source file of that build only (tools/web/web.cmake). The callers already handle a system
// that lacks the call, as an older Linux kernel would.
#pragma once
#include <errno.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
// No renames that refuse to replace: callers check the name and fall back to rename().
static inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif
