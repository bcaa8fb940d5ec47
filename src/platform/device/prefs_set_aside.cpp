/*
 * Picks a timestamped name that is free for the store and its companions, then renames the main
 * file first and the companions after it. SQLite finds a log by the database's name plus a suffix,
 * so the group must keep matching names to stay usable together. Close connections to the store
 * before calling this, since SQLite does not support renaming a database that is in use.
 */
#include "platform/device/prefs_set_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace velmora {
namespace {

constexpr std::array<const char*, 3> COMPANIONS = {"-wal", "-shm", "-journal"};
// Bounds the search for a name: the candidates run from the bare stamp to "-1000", then the call
// fails.
constexpr int MAX_SAME_SECOND = 1000;

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the link itself, not its target, so a dangling symlink still counts as taken.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The companions' names must be free too; otherwise a leftover "-wal" would stop the move halfway,
// with the main file already renamed.
bool NameIsFree(const std::string& candidate) {
    if (Exists(candidate)) return false;
    for (const char* suffix : COMPANIONS) {
        if (Exists(candidate + suffix)) return false;
    }
    return true;
}

// Renames without ever replacing a file that is already there; errno on failure.
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean the kernel or file system lacks the flag; other errors, EEXIST
    // included, go straight to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames: the name was checked free just before.
    if (Exists(to)) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

DeviceResult<std::filesystem::path> MoveCompanions(const std::string& file,
                                                   const std::string& target) {
    for (const char* suffix : COMPANIONS) {
        if (!Exists(file + suffix)) continue;
        // Stops at the first failure without moving the main file back, which is why the message
        // gives both names.
        if (const int error = MoveWithoutReplacing(file + suffix, target + suffix)) {
            return DeviceResult<std::filesystem::path>::Fail("moved " + file + " to " + target +
                                                             " but could not move " + file +
                                                             suffix + ": " + std::strerror(error));
        }
    }
    return DeviceResult<std::filesystem::path>::Ok(target);
}

}  // namespace

DeviceResult<std::filesystem::path> SetAsideDamagedStore(const std::filesystem::path& file) {
    const std::string from = file.string();
    const std::string base = from + ".damaged-" + LocalStamp();
    for (int n = 1; n <= MAX_SAME_SECOND; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!NameIsFree(candidate)) continue;
        const int error = MoveWithoutReplacing(from, candidate);
        // The name was taken between the check and the rename, so the next number is tried.
        if (error == EEXIST) continue;
        if (error != 0) {
            return DeviceResult<std::filesystem::path>::Fail(
                "could not move " + from + " to " + candidate + ": " + std::strerror(error));
        }
        return MoveCompanions(from, candidate);
    }
    return DeviceResult<std::filesystem::path>::Fail("no free name to move " + from + " to");
}

}  // namespace velmora
