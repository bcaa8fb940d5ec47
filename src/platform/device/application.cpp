#include "platform/device/application.h"

#include "platform/core/log.h"
#include "platform/device/web_address.h"

namespace velmora {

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

void Application::Quit() {
    recorder.Record("application", "Quit");
    quitRequested = true;
}

}  // namespace velmora
