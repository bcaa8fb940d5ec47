/*
 * Replaces a file's content in one step, so that a reader sees either the old bytes or the new
 * ones. WriteFileAtomically writes a uniquely named temporary file beside the target, flushes it,
 * renames it over the target and then flushes the folder. A failure before the rename takes effect
 * removes the temporary file and leaves the target as it was.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/device/file_system.h"
#include "platform/device/temp_file_names.h"

namespace velmora {
namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

// The name joins the prefix, file name, process id and a counter: "save.json" in process 4211
// gives the prefix plus "save.json.4211.0", then ".1". It stays in the target's folder because
// rename cannot cross file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    const auto name = std::string(TEMP_FILE_PREFIX) + file.filename().string() + "." +
                      std::to_string(getpid()) + "." + std::to_string(counter++);
    return file.parent_path() / name;
}

// One write may take only part of the bytes, so the loop goes on from where it stopped. On false,
// errno still holds the cause.
bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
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

}  // namespace

DeviceStatus WriteFileAtomically(const std::filesystem::path& file,
                                 std::span<const std::uint8_t> bytes) {
    // A bare file name has an empty parent path, which stat and open would refuse; "." stands for
    // the current folder.
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
        return DeviceStatus::Fail("cannot write " + file.string() + ": the folder " +
                                  folder.string() + " does not exist");
    }
    const auto temp = TempPathFor(file);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return DeviceStatus::Fail(Describe("cannot create", temp, errno));
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (!WriteFully(fd, bytes) || fsync(fd) != 0) {
        // Saved first because close and unlink may overwrite errno.
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        return DeviceStatus::Fail(Describe("cannot write", temp, error));
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return DeviceStatus::Fail(Describe("cannot write", temp, error));
    }
    if (rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return DeviceStatus::Fail(Describe("cannot replace", file, error));
    }
    SyncFolder(folder);
    return DeviceOk();
}

}  // namespace velmora
