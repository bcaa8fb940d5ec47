/*
 * Carries out the game's file requests on the host's disk. Each FileSystem method records the call
 * first, so a refused path leaves a trace too, then has the storage map the device path and
 * returns the storage's message if that fails. From there on the work uses the mapped path, and
 * failures travel back as messages. ListHostFiles knows nothing of device paths, so ListFiles
 * fills those in afterwards.
 */
#include "platform/device/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/device/temp_file_names.h"

namespace velmora {
namespace {

// stat gives whole seconds and the nanoseconds beyond them apart: 5 and 250000000 add up to 5.25 s
// after the epoch.
FileTime ModificationTime(const struct stat& info) {
    const auto since =
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return FileTime(std::chrono::duration_cast<std::chrono::nanoseconds>(since));
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsTempFile(const std::string& name) { return name.rfind(TEMP_FILE_PREFIX, 0) == 0; }

// The folders "/a" and "/a/" both give "/a/b" for the name "b".
std::string JoinDevicePath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

FileSystem::FileSystem(const Storage& s, DeviceRecorder& r) : storage(s), recorder(r) {}

// A path that does not map is a failure, but a missing folder is a successful false. The error
// code keeps is_directory from throwing, and a folder that cannot be examined also reads as false.
DeviceResult<bool> FileSystem::DirectoryExists(const std::string& devicePath) {
    recorder.Record("fs", "DirectoryExists", {{"path", devicePath}});
    auto mapped = storage.MapDevicePath(devicePath);
    if (!mapped) return DeviceResult<bool>::Fail(mapped.Error());
    std::error_code error;
    return DeviceResult<bool>::Ok(std::filesystem::is_directory(mapped.Value(), error));
}

DeviceStatus FileSystem::CreateDirectory(const std::string& devicePath) {
    recorder.Record("fs", "CreateDirectory", {{"path", devicePath}});
    auto mapped = storage.MapDevicePath(devicePath);
    if (!mapped) return DeviceStatus::Fail(mapped.Error());
    std::error_code error;
    std::filesystem::create_directories(mapped.Value(), error);
    // Looks at the result as well as the error, so success is reported only when a folder really
    // stands there.
    if (error || !std::filesystem::is_directory(mapped.Value())) {
        const std::string reason = error ? error.message() : "a file of that name is in the way";
        return DeviceStatus::Fail("cannot create the folder " + mapped.Value().string() + ": " +
                                  reason);
    }
    return DeviceOk();
}

DeviceStatus FileSystem::WriteAllBytes(const std::string& devicePath,
                                       std::span<const std::uint8_t> bytes) {
    recorder.Record("fs", "WriteAllBytes", {{"path", devicePath}, {"bytes", bytes.size()}});
    auto mapped = storage.MapDevicePath(devicePath);
    if (!mapped) return DeviceStatus::Fail(mapped.Error());
    return WriteFileAtomically(mapped.Value(), bytes);
}

DeviceStatus FileSystem::DeleteFile(const std::string& devicePath) {
    recorder.Record("fs", "DeleteFile", {{"path", devicePath}});
    auto mapped = storage.MapDevicePath(devicePath);
    if (!mapped) return DeviceStatus::Fail(mapped.Error());
    std::error_code ec;
    std::filesystem::remove(mapped.Value(), ec);
    // remove sets no error for a file that is already gone, so that case falls through to success.
    if (ec)
        return DeviceStatus::Fail("cannot remove " + mapped.Value().string() + ": " + ec.message());
    return DeviceOk();
}

DeviceResult<std::vector<FileEntry>> FileSystem::ListFiles(const std::string& devicePath) {
    recorder.Record("fs", "ListFiles", {{"path", devicePath}});
    auto mapped = storage.MapDevicePath(devicePath);
    if (!mapped) return DeviceResult<std::vector<FileEntry>>::Fail(mapped.Error());
    auto listed = ListHostFiles(mapped.Value());
    if (listed) {
        // ListHostFiles left the host path in devicePath; the game must get back the folder as it
        // wrote it.
        for (auto& entry : listed.Value())
            entry.devicePath = JoinDevicePath(devicePath, entry.name);
    }
    return listed;
}

DeviceResult<std::vector<FileEntry>> ListHostFiles(const std::filesystem::path& folder) {
    using Result = DeviceResult<std::vector<FileEntry>>;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        return Result::Fail("cannot list " + folder.string() + ": " + std::strerror(errno));
    }
    std::vector<FileEntry> entries;
    while (const dirent* item = readdir(dir.get())) {
        const std::string name = item->d_name;
        if (name == "." || name == ".." || IsTempFile(name)) continue;
        const auto path = folder / name;
        // stat follows symbolic links, so a link to a regular file is listed, with its target's
        // time.
        struct stat info {};
        // A file removed between the listing and the stat is simply no longer there.
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        entries.push_back({name, path.string(), path, ModificationTime(info)});
    }
    return Result::Ok(std::move(entries));
}

}  // namespace velmora
