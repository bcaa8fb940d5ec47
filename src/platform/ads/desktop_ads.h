#pragma once
// The desktop forms of the two advertising networks and the two companion plug-ins, set up as
// the engine's services in one call. The front end calls InstallDesktopAds once, before the
// first scene loads; an Android port installs its own forms of the same interfaces instead.
//
// Once a frame, as a late system (after the delayed calls, before rendering), the simulated
// network's clock moves to the engine's real time and the main-thread queue is drained: every
// event the network thread raised by then reaches its handler in that frame, on the main thread.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/ad_screen.h"
#include "platform/ads/desktop_ad_mob.h"
#include "platform/ads/desktop_cross_promotion.h"
#include "platform/ads/desktop_iron_source.h"
#include "platform/ads/desktop_notification.h"
#include "platform/ads/desktop_picture_maker.h"
#include "platform/ads/main_thread_queue.h"
#include "platform/ads/simulated_network.h"
#include "platform/core/engine.h"

namespace velmora {

struct DesktopAdsOptions {
    bool headless = false;             // the test advertisement closes by itself
    std::filesystem::path contentDir;  // content/crosspromo/offers.json is read from here
    std::filesystem::path dataDir;     // notifications.json and cached pictures go here
};

// Everything the desktop forms share; reachable as the engine's service DesktopAds.
struct DesktopAds {
    DesktopAds(DeviceRecorder& recorder, const DesktopAdsOptions& options);

    MainThreadQueue queue;
    SimulatedNetwork network{queue};
    AdScreen screen;
    DeviceRecorder& recorder;
    std::shared_ptr<DesktopAdMob> adMob;
    std::shared_ptr<DesktopIronSource> ironSource;
    std::shared_ptr<DesktopCrossPromotion> crossPromotion;
    std::shared_ptr<DesktopNotification> notification;
    std::shared_ptr<DesktopPictureMaker> pictures;
};

// Makes the desktop forms the engine's services (AdMobClient, IronSourceClient,
// CrossPromotionPlugin, NotificationPlugin, PictureMaker, AdScreen, MainThreadQueue, DesktopAds)
// and adds the late system that delivers their events. The recorder must outlive the engine.
DesktopAds& InstallDesktopAds(Engine& engine, DeviceRecorder& recorder,
                              const DesktopAdsOptions& options);

// Which networks fill from the next load on (fill_plan.h gives the forms: "all", "none",
// "admob", "ironsource", "admob,ironsource", steps joined by "/"). Returns what was wrong, empty
// on success; a wrong fill changes nothing. Without installed desktop ads it says so.
std::string SetAdFill(Engine& engine, const std::string& fill);

// The advertising state for the dump: the fill plan, each network's objects and their states,
// the banner, whether the test advertisement covers the screen, the cross-promotion offers.
// Empty object without installed desktop ads.
nlohmann::json AdsState(Engine& engine);

}  // namespace velmora
