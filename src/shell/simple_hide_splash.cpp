/*
 * Plays a timed opening in one coroutine and then waits for the player. HideSplash reveals the
 * overlay, swaps the loading sign for the start button after 6 seconds in all, and ends;
 * OnStartButtonClicked does the rest.
 */
#include "shell/simple_hide_splash.h"

#include "outreach/advertisement_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/ui.h"
#include "shell/shell_calls.h"

namespace velmora {

VELMORA_BEHAVIOUR(SimpleHideSplash, t) {
    t.Field("overlay", &SimpleHideSplash::overlay);
    t.Field("loading", &SimpleHideSplash::loading);
    t.Field("startButton", &SimpleHideSplash::startButton);
    t.Method("OnStartButtonClicked", &SimpleHideSplash::OnStartButtonClicked);
}

namespace {
constexpr float PICTURE_SECONDS = 2.5f;
constexpr float OVERLAY_FADE_SECONDS = 0.5f;
constexpr float LOADING_SECONDS = 3;
constexpr int START_MENU_NUMBER = 1;
}  // namespace

void SimpleHideSplash::Start() {
    // Makes the overlay transparent at once, so that the later fade starts from 0.
    if (Image* o = overlay.Get()) o->CrossFadeAlpha(0, 0, false);
    StartRoutine(HideSplash());
}

Routine SimpleHideSplash::HideSplash() {
    co_await WaitForSeconds(PICTURE_SECONDS);
    if (Image* o = overlay.Get()) o->CrossFadeAlpha(1, OVERLAY_FADE_SECONDS, false);
    // CrossFadeAlpha is not awaited, so its duration is waited out here.
    co_await WaitForSeconds(OVERLAY_FADE_SECONDS);
    SetActive(loading, true);
    co_await WaitForSeconds(LOADING_SECONDS);
    SetActive(loading, false);
    SetActive(startButton, true);
}

void SimpleHideSplash::OnStartButtonClicked() {
    // No result is checked: the menu is loaded with or without an advertising manager.
    if (AdvertisementManager* ads = Ads()) ads->ShowEntranceInterstitial();
    Scenes().LoadScene(START_MENU_NUMBER);
}

}  // namespace velmora
