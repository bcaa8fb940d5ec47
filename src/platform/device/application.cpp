#include "platform/device/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/web_address.h"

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

BuildSettings ReadBuildSettings(const std::filesystem::path& file) {
    auto load = LoadBuildSettings(file);
    for (const auto& problem : load.problems) Log::Error("build", problem);
    return load.settings;
}

Application::Application(BuildSettings s, DeviceRecorder& r, ApplicationOptions o)
    : settings(std::move(s)), recorder(r), options(std::move(o)) {}

UrlOpening Application::OpenUrl(const std::string& url) {
    recorder.Record("application", "OpenUrl", {{"url", url}});
    if (!IsOpenableAddress(url, {"http", "https", "market"})) {
        Log::Warning("application",
                     "not opening \"" + url + "\": only http, https and market addresses open");
        return UrlOpening::Rejected;
    }
    if (options.headless || !options.hasDisplay) {
        Log::Info("application", "would open " + url + " (no browser without a display)");
        return UrlOpening::RecordedOnly;
    }
    return Launch(url);
}

UrlOpening Application::OpenFolder(const std::filesystem::path& folder) {
    recorder.Record("application", "OpenFolder", {{"path", folder.string()}});
    if (options.headless || !options.hasDisplay) {
        Log::Info("application", "would show the folder " + folder.string());
        return UrlOpening::RecordedOnly;
    }
    return Launch(folder.string());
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

void Application::Quit() {
    recorder.Record("application", "Quit");
    quitRequested = true;
}

}  // namespace velmora
