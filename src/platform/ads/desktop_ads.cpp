/*
 * Builds the desktop advertising objects around one queue, one simulated network and one screen,
 * then hands them to the engine as services. A late system drives them: it advances the network's
 * clock and then runs what has been queued. SetAdFill and AdsState find the bundle through the
 * engine, so both also have an answer when it was not installed.
 */
#include "platform/ads/desktop_ads.h"

namespace velmora {

DesktopAds::DesktopAds(DeviceRecorder& recorder, const DesktopAdsOptions& options)
    : recorder(recorder) {
    DesktopAdContext context{network, screen, recorder, options.headless};
    adMob = std::make_shared<DesktopAdMob>(context);
    ironSource = std::make_shared<DesktopIronSource>(context);
    crossPromotion = std::make_shared<DesktopCrossPromotion>(context, options.contentDir);
    notification = std::make_shared<DesktopNotification>(options.dataDir, recorder);
    pictures = std::make_shared<DesktopPictureMaker>(options.dataDir);
}

DesktopAds& InstallDesktopAds(Engine& engine, DeviceRecorder& recorder,
                              const DesktopAdsOptions& options) {
    auto ads = std::make_shared<DesktopAds>(recorder, options);
    // Aliasing pointers: each service shares the bundle's lifetime.
    engine.SetService<MainThreadQueue>(std::shared_ptr<MainThreadQueue>(ads, &ads->queue));
    engine.SetService<AdScreen>(std::shared_ptr<AdScreen>(ads, &ads->screen));
    engine.SetService<AdMobClient>(ads->adMob);
    engine.SetService<IronSourceClient>(ads->ironSource);
    engine.SetService<CrossPromotionPlugin>(ads->crossPromotion);
    engine.SetService<NotificationPlugin>(ads->notification);
    engine.SetService<PictureMaker>(ads->pictures);
    engine.SetService<DesktopAds>(ads);
    DesktopAds* raw = ads.get();
    // The system holds a raw pointer, so it relies on the engine keeping the DesktopAds service
    // for as long as the system runs.
    engine.AddLateSystem([raw, &engine] {
        // The clock moves before the drain so that events falling due now are handled in this
        // frame; in the other order they would wait for the next one.
        raw->network.AdvanceTo(engine.Time().realTime);
        raw->queue.Drain();
    });
    return *raw;
}

std::string SetAdFill(Engine& engine, const std::string& fill) {
    DesktopAds* ads = engine.Service<DesktopAds>();
    if (!ads) return "no desktop advertising networks are installed";
    std::string error;
    auto plan = ParseFillPlan(fill, error);
    if (!plan) return error;
    ads->network.SetPlan(*plan);
    // The plan's own text is recorded, not the input: "admob,ironsource" is recorded as "all".
    ads->recorder.Record("ads", "SetAdFill", {{"fill", plan->Text()}});
    return {};
}

nlohmann::json AdsState(Engine& engine) {
    DesktopAds* ads = engine.Service<DesktopAds>();
    if (!ads) return nlohmann::json::object();
    return {{"fill", ads->network.Plan().Text()},
            {"admob", ads->adMob->State()},
            {"ironsource", ads->ironSource->State()},
            {"crossPromotion", ads->crossPromotion->State()},
            {"testAdvertisementShown", ads->screen.FullScreenShown()},
            {"bannerShown", ads->screen.BannerShown()},
            {"pendingEvents", ads->queue.Pending()}};
}

}  // namespace velmora
