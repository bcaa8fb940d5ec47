/*
 * Records what the game asks of the device, then decides whether to act on it. OpenUrl and
 * OpenFolder write to the recorder first and go on to Launch only with a display and when not
 * headless. Openings that fail at once or later, through Ended, gather in the shared openings
 * record, from which TakeFolderNotShown hands out the folders. That record is read and changed
 * under its lock.
 */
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
    {
        // The block ends the hold before Failed runs, since Failed takes the same non-recursive
        // mutex.
        std::lock_guard<std::mutex> hold(openings->lock);
        openings->folders.insert(folder.string());
    }
    if (options.headless || !options.hasDisplay) {
        Log::Info("application", "would show the folder " + folder.string());
        openings->Failed(folder.string());
        return UrlOpening::RecordedOnly;
    }
    UrlOpening result = Launch(folder.string());
    // Only a failure to start is noted here; a program that did start reports its result later
    // through Ended.
    if (result != UrlOpening::Launched) openings->Failed(folder.string());
    return result;
}

void Application::Openings::Failed(const std::string& target) {
    std::lock_guard<std::mutex> hold(lock);
    failed.push_back(target);
}

void Application::Openings::Ended(const std::string& target, bool succeeded) {
    {
        std::lock_guard<std::mutex> hold(lock);
        // The failure is stored and the count lowered under one hold, so a caller that
        // WaitForOpeners lets go finds the failure already listed.
        if (!succeeded) failed.push_back(target);
        --running;
    }
    ended.notify_all();
}

std::optional<std::filesystem::path> Application::TakeFolderNotShown() {
    std::lock_guard<std::mutex> hold(openings->lock);
    // The list can also hold web addresses whose opener failed; they are passed over and stay in
    // it.
    for (auto it = openings->failed.begin(); it != openings->failed.end(); ++it)
        if (openings->folders.count(*it)) {
            // Copied first, because erase makes the iterator invalid.
            std::filesystem::path folder = *it;
            openings->failed.erase(it);
            return folder;
        }
    return std::nullopt;
}

bool Application::WaitForOpeners(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(openings->lock);
    // The condition is checked before waiting and after each wake-up, so it returns at once when
    // nothing runs, and false if openers still run at the limit.
    return openings->ended.wait_for(hold, limit, [this] { return openings->running == 0; });
}

void Application::Quit() {
    recorder.Record("application", "Quit");
    quitRequested = true;
}

}  // namespace velmora
