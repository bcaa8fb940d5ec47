#pragma once
// Where the desktop forms of the networks and the cross-promotion plug-in draw: a full-screen
// test advertisement (or offer screen) with a close control, and a banner at the bottom of the
// screen. They are ordinary UI objects on a canvas of the "Overlay" sorting layer under a host
// object that survives scene loads, so the renderer and the state dump see them like any other.
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/ref.h"

namespace velmora {

class AdScreen {
  public:
    AdScreen() = default;
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;
    ~AdScreen();
    static constexpr const char* SORTING_LAYER = "Overlay";
    static constexpr int SORTING_ORDER = 100;

    // Builds the canvas as a child of host. Before this the screen draws nothing (the networks
    // still load, show and close).
    void Attach(GameObject& host);

    // Covers the screen; onClose runs when the close control is pressed. picture is a sprite
    // path, or empty for none. Returns a number for this showing.
    int ShowFullScreen(const std::string& title, const std::string& detail,
                       const std::string& picture, std::function<void()> onClose);
    void CloseFullScreen();
    // Closes only the given showing, so that a late timer cannot close a later page.
    void CloseFullScreen(int showing);
    bool FullScreenShown() const;
    // The back key closes a shown page as its close control does (as on Android) and does not
    // reach the game; with no page up it is the game's.
    bool TakeBackKey();

    void SetBanner(bool visible, const std::string& label);
    bool BannerShown() const;

  private:
    void BuildFullScreen(GameObject& canvas);
    void BuildBanner(GameObject& canvas);

    Ref<GameObject> root, fullScreen, banner;
    Input* input = nullptr;
    std::function<void()> closeAction;
    int showings = 0;
};

}  // namespace velmora
