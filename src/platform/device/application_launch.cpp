// The desktop's way to open an address: the desktop's browser program, started directly.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/application.h"

extern char** environ;

namespace velmora {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The browser program outlives the call; a small thread collects its exit so no zombie stays.
void ReapLater(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool HasDesktopDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

UrlOpening Application::OfferPhoto(const std::filesystem::path& photo) {
    return OpenFolder(photo.parent_path());
}

// Started with an argument vector, never through a shell, so nothing in the address or the
// folder's name is run.
UrlOpening Application::Launch(const std::string& url) {
    std::string program = options.urlOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("application",
                   "cannot start " + program + " to open " + url + ": " + std::strerror(error));
        return UrlOpening::LaunchFailed;
    }
    ReapLater(child);
    Log::Info("application", "opened " + url + " with " + program);
    return UrlOpening::Launched;
}

}  // namespace velmora
