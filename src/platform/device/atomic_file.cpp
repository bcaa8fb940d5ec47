/*
 * Writes files so that their final name does not show half-written content. Both writers put the
 * bytes in a flushed temporary file beside the target, move it into place and then flush the
 * folder. WriteFileAtomically replaces what is there, while WriteNewFile looks for a free numbered
 * name. Temporary names carry the process id, by which RemoveStaleTempFiles tells leftovers from
 * this process's own writes.
 */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/device/file_system.h"
#include "platform/device/temp_file_names.h"

namespace velmora {
namespace {

// The error number is passed in because errno may have changed by the time the message is built;
// callers that clean up first save it.
std::string Describe(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

// The process id keeps two processes apart and the atomic counter two writes of one process. The
// file shares the target's folder because a rename cannot cross file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    const auto name = std::string(TEMP_FILE_PREFIX) + file.filename().string() + "." +
                      std::to_string(getpid()) + "." + std::to_string(counter++);
    return file.parent_path() / name;
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at
        // byte 4 with 6 left. An interrupted call that wrote nothing is simply repeated.
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder itself is flushed.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A bare "photo.png" has an empty parent path, which stat and open would refuse, so it becomes the
// current folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// The bytes in a flushed temporary file beside file, ready to be moved into place.
DeviceResult<std::filesystem::path> WriteTempFile(const std::filesystem::path& file,
                                                  std::span<const std::uint8_t> bytes) {
    using Result = DeviceResult<std::filesystem::path>;
    const auto folder = FolderOf(file);
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
        return Result::Fail("cannot write " + file.string() + ": the folder " + folder.string() +
                            " does not exist");
    }
    const auto temp = TempPathFor(file);
    // O_EXCL makes the call fail on a name that exists already, rather than write into another
    // write's file.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Fail(Describe("cannot create", temp, errno));
    // The bytes must reach the disk before the move; otherwise a power cut could leave the final
    // name on an empty or partial file.
    if (!WriteFully(fd, bytes) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        return Result::Fail(Describe("cannot write", temp, error));
    }
    // Closing can still report a failed write, so the file counts as written only after it. The
    // descriptor is not closed a second time.
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Result::Fail(Describe("cannot write", temp, error));
    }
    return Result::Ok(temp);
}

// "name.png" for the first try, then "name 2.png", "name 3.png", ...
std::filesystem::path NumberedName(const std::filesystem::path& name, int number) {
    if (number == 1) return name;
    return name.stem().string() + " " + std::to_string(number) + name.extension().string();
}

// Moves temp to target unless target exists. Where the file system cannot refuse a replacing
// rename, a hard link does the same; 0 or the error number.
int MoveIntoPlaceIfFree(const std::filesystem::path& temp, const std::filesystem::path& target) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two errors mean that the file system or the kernel lacks the flag, and only they lead
    // on to the link. Others, EEXIST among them, go back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // link fails with EEXIST when the target exists, so checking and claiming the name are one
    // step. Until the unlink, both names lead to the same file.
    if (link(temp.c_str(), target.c_str()) != 0) return errno;
    unlink(temp.c_str());
    return 0;
}

// Temporary files of a write cut short: ours by prefix, and the "<name>.<pid>-<n>.tmp" of
// earlier versions. The pid in either name tells this process's own writes from others'.
std::optional<pid_t> WriterOfTempFile(const std::string& name) {
    const bool ours = name.starts_with(TEMP_FILE_PREFIX);
    const bool older = name.ends_with(".tmp") && name.find(".png.") != std::string::npos;
    if (!ours && !older) return std::nullopt;
    // The pid lies between the last two separators: "photo.png.1234.7" after our prefix and
    // "photo.png.1234-7.tmp" both give 1234.
    const size_t end = ours ? name.rfind('.') : name.rfind('-');
    const size_t start = end == std::string::npos ? end : name.rfind('.', end - 1);
    // A matching name without a readable pid gives 0, which is never this process's own, so the
    // file counts as stale.
    if (start == std::string::npos) return pid_t(0);
    return pid_t(std::atoi(name.substr(start + 1, end - start - 1).c_str()));
}

// The folders below the root, not following links: a link could lead out of the data folder.
void CollectStaleTempFiles(const std::filesystem::path& folder,
                           std::vector<std::filesystem::path>& stale) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return;
    while (const dirent* item = readdir(dir.get())) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // lstat describes a link itself, so a link is neither a folder to enter nor a regular file
        // to collect.
        if (lstat((folder / name).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            CollectStaleTempFiles(folder / name, stale);
            continue;
        }
        const std::optional<pid_t> writer = WriterOfTempFile(name);
        if (writer && *writer != getpid() && S_ISREG(info.st_mode)) stale.push_back(folder / name);
    }
}

}  // namespace

DeviceStatus WriteFileAtomically(const std::filesystem::path& file,
                                 std::span<const std::uint8_t> bytes) {
    DeviceResult<std::filesystem::path> written = WriteTempFile(file, bytes);
    if (!written) return DeviceStatus::Fail(written.Error());
    const auto& temp = written.Value();
    // rename swaps the target in one step; a program that has the old file open keeps reading the
    // old content.
    if (rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return DeviceStatus::Fail(Describe("cannot replace", file, error));
    }
    SyncFolder(FolderOf(file));
    return DeviceOk();
}

DeviceResult<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 std::span<const std::uint8_t> bytes) {
    using Result = DeviceResult<std::filesystem::path>;
    constexpr int MAX_NUMBER = 9999;
    // The bytes are written once, before a name is settled; the loop below only retries the move.
    DeviceResult<std::filesystem::path> written = WriteTempFile(folder / name, bytes);
    if (!written) return written;
    const auto& temp = written.Value();
    for (int number = 1; number <= MAX_NUMBER; ++number) {
        const auto target = folder / NumberedName(name, number);
        const int error = MoveIntoPlaceIfFree(temp, target);
        // Only a taken name leads to the next number: with "a.png" and "a 2.png" present, the
        // third try yields "a 3.png".
        if (error == EEXIST) continue;
        if (error != 0) {
            unlink(temp.c_str());
            return Result::Fail(Describe("cannot move into place", target, error));
        }
        SyncFolder(folder);
        return Result::Ok(target);
    }
    unlink(temp.c_str());
    return Result::Fail("cannot write " + (folder / name).string() +
                        ": every numbered name is taken");
}

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
    // The walk finishes before anything is deleted, so no folder changes while it is being read.
    std::vector<std::filesystem::path> stale;
    CollectStaleTempFiles(folder, stale);
    int removed = 0;
    for (const auto& file : stale)
        if (unlink(file.c_str()) == 0) ++removed;
    return removed;
}

}  // namespace velmora
