#pragma once
// The file operations the game asks of the device, on device paths ("/mnt/sdcard/...").
// Every call is recorded; errors come back as results with a message, never as exceptions.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/device/device_recorder.h"
#include "platform/device/device_result.h"
#include "platform/device/storage.h"

namespace velmora {

using FileTime = std::chrono::sys_time<std::chrono::nanoseconds>;

struct FileEntry {
    std::string name;                // the file's name in its folder
    std::string devicePath;          // folder + name, as the game writes paths
    std::filesystem::path hostPath;  // where the file is on this machine
    FileTime lastWriteTime;          // with the file system's full (sub-second) precision
};

class FileSystem {
  public:
    // Both must outlive the file system.
    FileSystem(const Storage& storage, DeviceRecorder& recorder);

    DeviceResult<bool> DirectoryExists(const std::string& devicePath);
    // Creates the folder and any missing parents; an existing folder is success.
    DeviceStatus CreateDirectory(const std::string& devicePath);
    // Replaces the file with exactly these bytes, or leaves it as it was: never half-written.
    // The folder must exist.
    DeviceStatus WriteAllBytes(const std::string& devicePath, std::span<const std::uint8_t> bytes);
    // The regular files directly in the folder, in the file system's order (not sorted).
    DeviceResult<std::vector<FileEntry>> ListFiles(const std::string& devicePath);
    // Removes the file; a file that is not there is no fault (it is gone either way).
    DeviceStatus DeleteFile(const std::string& devicePath);

  private:
    const Storage& storage;
    DeviceRecorder& recorder;
};

// Writes the bytes to a temporary file in the same folder, flushes it to disk and renames it
// over the target, so a reader sees the old file or the whole new one.
DeviceStatus WriteFileAtomically(const std::filesystem::path& file,
                                 std::span<const std::uint8_t> bytes);
// Writes the bytes as a new file in the folder and never replaces one: the file is called
// name, or, when that is taken, name with " 2", " 3", ... before its extension. Written under
// a temporary name and moved into place, so it appears whole or not at all. The path it got.
DeviceResult<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 std::span<const std::uint8_t> bytes);
// Removes the temporary files that writes cut short (a crash, a kill) left in the folder and
// every folder below it, but not this process's own; how many went. Call it only while holding
// the data folder's lock (data_folder_lock.h): then no other game can be writing them.
int RemoveStaleTempFiles(const std::filesystem::path& folder);
// Regular files directly in a host folder, with their last write times; temporary files of a
// write in progress (or cut short by a crash) are left out.
DeviceResult<std::vector<FileEntry>> ListHostFiles(const std::filesystem::path& folder);

}  // namespace velmora
