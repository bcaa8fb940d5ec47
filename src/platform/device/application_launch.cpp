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

// The opener outlives the call; a small thread collects its exit so no zombie stays, and tells
// whether it succeeded (xdg-open ends with a failure when it finds no program for the target).
// The thread shares only the openings' record, which outlives the application if need be.
void ReapLater(pid_t child, std::string target, std::shared_ptr<Application::Openings> openings) {
    std::thread([child, target = std::move(target), openings = std::move(openings)] {
        int status = 0;
        pid_t waited = 0;
        while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        const bool succeeded = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!succeeded)
            Log::Warning(
                "application",
                "the program opening " + target + " failed" +
                    (WIFEXITED(status) ? " with exit status " + std::to_string(WEXITSTATUS(status))
                                       : std::string()));
        openings->Ended(target, succeeded);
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
    {
        std::lock_guard<std::mutex> hold(openings->lock);
        ++openings->running;
    }
    ReapLater(child, url, openings);
    Log::Info("application", "started " + program + " to open " + url);
    return UrlOpening::Launched;
}

}  // namespace velmora
