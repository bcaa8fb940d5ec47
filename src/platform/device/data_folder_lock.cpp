/*
 * Keeps a second copy of the game off a data folder by holding an exclusive flock on a file inside
 * it. Take opens the file, tries the lock without waiting and gives back an object whose
 * descriptor carries the lock until it is destroyed. The process number in the file serves only
 * the message shown to a refused copy; the lock itself decides who holds the folder.
 */
#include "platform/device/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace velmora {
namespace {

// The process that wrote its number into the lock file, for the message; empty when unknown.
std::string HolderOf(int descriptor) {
    char text[32] = {};
    const ssize_t read = pread(descriptor, text, sizeof text - 1, 0);
    // Also covers a holder that has locked the file but not yet written its number.
    if (read <= 0) return "";
    std::string number(text, static_cast<size_t>(read));
    // Keeps the leading digits only: "4312\n" gives "4312", and text that starts otherwise gives
    // nothing.
    number = number.substr(0, number.find_first_not_of("0123456789"));
    return number.empty() ? "" : " (process " + number + ")";
}

// Call only with the lock held, or it would overwrite the holder's number. A failure here does not
// affect the lock.
void WriteOwnNumber(int descriptor) {
    const std::string number = std::to_string(getpid()) + "\n";
    if (ftruncate(descriptor, 0) == 0 && pwrite(descriptor, number.data(), number.size(), 0) < 0)
        Log::Warning("device", std::string("cannot note the game's process in its lock: ") +
                                   std::strerror(errno));
}

}  // namespace

DeviceResult<std::unique_ptr<DataFolderLock>> DataFolderLock::Take(
    const std::filesystem::path& folder) {
    using Result = DeviceResult<std::unique_ptr<DataFolderLock>>;
    // Not checked, because a folder that could not be made shows up as a failing open below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto file = folder / DATA_FOLDER_LOCK_NAME;
    bool writable = true;
    // O_CLOEXEC keeps programs the game starts from inheriting the descriptor, which would hold
    // the lock after the game has ended.
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        writable = false;
        // flock needs no write access, so an existing file that may only be read can still be
        // locked.
        descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (descriptor < 0) {
        Log::Warning("device", "no lock on the data folder " + folder.string() + ": " +
                                   std::strerror(errno) +
                                   "; another copy of the game on it would not be noticed");
        return Result::Ok(std::unique_ptr<DataFolderLock>(new DataFolderLock(-1)));
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the calls in HolderOf and close may change errno.
        const int error = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        if (error == EWOULDBLOCK)
            return Result::Fail("the data folder " + folder.string() +
                                " is in use by another copy of the game" + holder +
                                "; close that one first, or give this one its own --data folder");
        return Result::Fail("cannot lock the data folder " + folder.string() + ": " +
                            std::strerror(error));
    }
    if (writable) WriteOwnNumber(descriptor);
    // The constructor is private, so std::make_unique could not reach it.
    return Result::Ok(std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor)));
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock. The file stays behind with its old number, which
    // is read only when a lock attempt fails.
    if (descriptor >= 0) close(descriptor);
}

}  // namespace velmora
