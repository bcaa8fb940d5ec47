#pragma once
// The application as the game sees it: its identity from the build settings, opening a web
// address, and the wish to quit.
#include <atomic>
#include <filesystem>
#include <string>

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

    // Asks the front end to end the game after this frame.
    void Quit();
    bool QuitRequested() const { return quitRequested.load(); }

  private:
    UrlOpening Launch(const std::string& target);

    BuildSettings settings;
    DeviceRecorder& recorder;
    ApplicationOptions options;
    std::atomic<bool> quitRequested{false};
};

}  // namespace velmora
