#pragma once
// The application as the game sees it: its identity from the build settings, opening a web
// address, and the wish to quit.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/build_settings.h"
#include "platform/device/device_recorder.h"

namespace velmora {

struct ApplicationOptions {
    bool headless = false;
    // Whether a desktop session is there to show a browser in; see HasDesktopDisplay().
    bool hasDisplay = false;
    // The program that opens an address in the desktop's browser; given the address as its
    // only argument.
    std::string urlOpener = "xdg-open";
};

enum class UrlOpening {
    Launched,      // handed to the browser program
    RecordedOnly,  // headless or no display: recorded and logged, nothing started
    Rejected,      // not an http, https or market address
    LaunchFailed   // the browser program could not be started
};

// True when $DISPLAY or $WAYLAND_DISPLAY names a display.
bool HasDesktopDisplay();

// Loads content/build.json (or another build file), logging every fault under "build".
BuildSettings ReadBuildSettings(const std::filesystem::path& file);

class Application {
  public:
    // The recorder must outlive the application.
    Application(BuildSettings settings, DeviceRecorder& recorder, ApplicationOptions options);

    const std::string& Identifier() const { return settings.identifier; }
    const std::string& ProductName() const { return settings.productName; }
    const std::string& CompanyName() const { return settings.companyName; }
    const BuildSettings& Settings() const { return settings; }

    // Always recorded; opens the desktop's browser only for http, https and market addresses,
    // and only when not headless and a display exists. Returns at once; never waits for it.
    UrlOpening OpenUrl(const std::string& url);
    // Shows a folder in the desktop's file manager (a photo just shared, so the share visibly
    // does something here); recorded, and started only when not headless and a display exists.
    UrlOpening OpenFolder(const std::filesystem::path& folder);
    // Hands a photo the child shares to the device: the desktop shows its folder (OpenFolder);
    // the page offers the file itself, to the system share sheet where the browser can share
    // files and as a PNG download otherwise.
    UrlOpening OfferPhoto(const std::filesystem::path& photo);

    // A folder that OpenFolder could not show: no display to show it on, the opener program
    // could not start, or it ended with a failure (its exit status, heard of after it ended).
    // Each is given once; the game tells the grown-up where the photos are instead.
    std::optional<std::filesystem::path> TakeFolderNotShown();
    // For tests: waits until every opener program started so far has ended (at most limit).
    bool WaitForOpeners(std::chrono::milliseconds limit);

    // Asks the front end to end the game after this frame.
    void Quit();
    bool QuitRequested() const { return quitRequested.load(); }

    // What the opener programs' waiting threads and the game share.
    struct Openings {
        std::mutex lock;
        std::condition_variable ended;
        int running = 0;
        std::set<std::string> folders;    // targets that are folders OpenFolder asked for
        std::vector<std::string> failed;  // targets whose opening failed, oldest first
        void Failed(const std::string& target);
        void Ended(const std::string& target, bool succeeded);
    };

  private:
    UrlOpening Launch(const std::string& target);

    BuildSettings settings;
    DeviceRecorder& recorder;
    ApplicationOptions options;
    std::atomic<bool> quitRequested{false};
    std::shared_ptr<Openings> openings = std::make_shared<Openings>();
};

}  // namespace velmora
