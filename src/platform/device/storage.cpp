/*
 * Decides the game's data and camera folders, and translates device paths into them. A Storage is
 * built either from the desktop environment or from one given folder; after that, MapDevicePath
 * works from the two stored paths alone. Mapping is pure text work: it neither touches the disk
 * nor creates folders, so a mapped path may not exist.
 */
#include "platform/device/storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/core/log.h"

namespace velmora {
namespace {

constexpr const char* GAME_FOLDER = "velmora";
constexpr const char* SDCARD_FOLDER = "sdcard";

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from null, so an unset variable reads the same as an empty
    // one.
    return value ? value : "";
}

std::string PasswordHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a zero return with found left null, so both are tested. The
    // entry's strings live in the buffer and are copied into the result before it goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return "";
    return found->pw_dir ? found->pw_dir : "";
}

std::filesystem::path HomeDir(const DesktopEnvironment& environment) {
    if (!environment.home.empty()) return environment.home;
    Log::Warning("storage", "no home folder is known; using the current folder");
    return std::filesystem::current_path();
}

// XDG base folders only count when absolute; a relative value is ignored.
std::filesystem::path XdgBase(const std::string& value, const std::filesystem::path& fallback) {
    // An empty value is not absolute either, so an unset variable takes the fallback as well.
    std::filesystem::path path(value);
    return path.is_absolute() ? path : fallback;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// One XDG_PICTURES_DIR line's value: "$HOME/..." or an absolute path, in double quotes.
std::filesystem::path PicturesValue(std::string value, const std::filesystem::path& home) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    std::filesystem::path result;
    if (value.rfind("$HOME", 0) == 0) {
        std::string rest = value.substr(5);
        // Refuses names that merely begin with $HOME, such as "$HOMEWORK/x".
        if (!rest.empty() && rest.front() != '/') return {};
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        // A pictures folder set to the home folder itself means "disabled".
        if (rest.empty()) return {};
        // The leading slashes had to go first: joining an absolute path would discard home. With
        // home "/home/u", "$HOME/Photos" leaves "Photos" and gives "/home/u/Photos".
        result = home / rest;
    } else {
        result = value;
    }
    return result.is_absolute() ? result : std::filesystem::path();
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Drops empty and "." segments but keeps "..", which the caller must reject: "/DCIM//a/./b.png"
// gives "DCIM", "a", "b.png".
std::vector<std::string> SplitSegments(std::string_view rest) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string segment(rest.substr(start, end - start));
        if (!segment.empty() && segment != ".") segments.push_back(segment);
        start = end + 1;
    }
    return segments;
}

}  // namespace

DesktopEnvironment DesktopEnvironment::FromProcess() {
    DesktopEnvironment environment;
    environment.home = EnvOrEmpty("HOME");
    if (environment.home.empty()) environment.home = PasswordHome();
    environment.xdgDataHome = EnvOrEmpty("XDG_DATA_HOME");
    environment.xdgConfigHome = EnvOrEmpty("XDG_CONFIG_HOME");
    return environment;
}

Storage::Storage(std::filesystem::path data, std::filesystem::path camera)
    : dataDir(std::move(data)), cameraDir(std::move(camera)) {}

Storage Storage::ForDesktop(const DesktopEnvironment& environment) {
    const auto home = HomeDir(environment);
    const auto dataHome = XdgBase(environment.xdgDataHome, home / ".local" / "share");
    return Storage(dataHome / GAME_FOLDER, DesktopPicturesDir(environment));
}

Storage Storage::ForDataDir(const std::filesystem::path& dataDir) {
    std::error_code error;
    // Made absolute once, so a later change of the working folder does not move the files. If that
    // fails, the path is just tidied and may stay relative.
    auto absolute = std::filesystem::absolute(dataDir, error).lexically_normal();
    if (error) absolute = dataDir.lexically_normal();
    // The same place that plain mapping of a DCIM path would give, so the camera case in
    // MapDevicePath changes nothing here.
    auto camera = absolute / SDCARD_FOLDER / CAMERA_FOLDER;
    return Storage(absolute, camera);
}

std::filesystem::path DesktopPicturesDir(const DesktopEnvironment& environment) {
    const auto home = HomeDir(environment);
    const auto config = XdgBase(environment.xdgConfigHome, home / ".config");
    // A missing file needs no check: the first getline fails and the default below applies.
    std::ifstream file(config / "user-dirs.dirs");
    std::string line;
    std::filesystem::path found;
    while (std::getline(file, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos || Trim(trimmed.substr(0, equals)) != "XDG_PICTURES_DIR") {
            continue;
        }
        // The last definition wins, as it does when the file is sourced by a shell.
        found = PicturesValue(Trim(trimmed.substr(equals + 1)), home);
    }
    // Empty when nothing was defined or when the last definition was rejected, even if an earlier
    // one was usable.
    return found.empty() ? home / "Pictures" : found;
}

DeviceResult<std::filesystem::path> Storage::MapDevicePath(std::string_view devicePath) const {
    using Result = DeviceResult<std::filesystem::path>;
    const std::string quoted = Quoted(devicePath);
    // C file calls stop at a NUL, so the path opened would differ from the one checked here.
    if (devicePath.find('\0') != std::string_view::npos) {
        return Result::Fail("device path " + quoted + " contains a NUL character");
    }
    // The character after the root must be a slash, so "/mnt/sdcardX" fails while "/mnt/sdcard"
    // itself is accepted.
    if (devicePath.substr(0, DEVICE_ROOT.size()) != DEVICE_ROOT ||
        (devicePath.size() > DEVICE_ROOT.size() && devicePath[DEVICE_ROOT.size()] != '/')) {
        return Result::Fail("device path " + quoted + " is not below " + std::string(DEVICE_ROOT) +
                            "/");
    }
    auto segments = SplitSegments(devicePath.substr(DEVICE_ROOT.size()));
    for (const auto& segment : segments) {
        // Compares whole segments, so a name like "a..b" passes.
        if (segment == "..") {
            return Result::Fail("device path " + quoted +
                                " has a \"..\" segment; paths may not leave their folder");
        }
    }
    std::filesystem::path mapped = dataDir / SDCARD_FOLDER;
    auto first = segments.begin();
    // Matches the first segment alone, case included: "/mnt/sdcard/DCIM/a.png" goes to the camera
    // folder, "/mnt/sdcard/x/DCIM/a.png" stays below the data folder.
    if (first != segments.end() && *first == CAMERA_FOLDER) {
        mapped = cameraDir;
        ++first;
    }
    for (auto it = first; it != segments.end(); ++it) mapped /= *it;
    return Result::Ok(mapped);
}

}  // namespace velmora
