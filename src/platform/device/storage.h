#pragma once
// Where the game keeps its files on the desktop, and how the device paths the game uses
// ("/mnt/sdcard/...") map onto it.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device/device_result.h"

namespace velmora {

// The parts of the user's environment that decide the desktop folders.
struct DesktopEnvironment {
    std::string home;           // $HOME, else the password database's home folder
    std::string xdgDataHome;    // $XDG_DATA_HOME; may be empty
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME; may be empty

    // Read from this process's environment when called.
    static DesktopEnvironment FromProcess();
};

class Storage {
  public:
    // The device's shared-storage root, as the game writes it.
    static constexpr std::string_view DEVICE_ROOT = "/mnt/sdcard";
    // The camera folder below it, which a desktop user expects in the pictures folder.
    static constexpr std::string_view CAMERA_FOLDER = "DCIM";

    // No --data given: $XDG_DATA_HOME/velmora (default ~/.local/share/velmora), photos in the
    // desktop's pictures folder.
    static Storage ForDesktop(const DesktopEnvironment& environment);
    // --data DIR: everything, photos included, stays below DIR.
    static Storage ForDataDir(const std::filesystem::path& dataDir);

    const std::filesystem::path& DataDir() const { return dataDir; }
    // Where "/mnt/sdcard/DCIM/" lands.
    const std::filesystem::path& CameraDir() const { return cameraDir; }

    // The desktop path of a device path below "/mnt/sdcard/"; fails for any other path and
    // for paths with ".." segments, so nothing the game builds can leave its root.
    DeviceResult<std::filesystem::path> MapDevicePath(std::string_view devicePath) const;

  private:
    Storage(std::filesystem::path dataDir, std::filesystem::path cameraDir);
    std::filesystem::path dataDir;
    std::filesystem::path cameraDir;
};

// The desktop's pictures folder: XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures.
std::filesystem::path DesktopPicturesDir(const DesktopEnvironment& environment);

}  // namespace velmora
