/*
 * Requests advertisements ahead of time, shows them on demand and covers the screen with a fading
 * overlay around them. Start fills in the settings, then requests an AdMob interstitial for each
 * slot, the banner and one IronSource interstitial. ShowInterstitial tries the placement's slot
 * first and falls back on IronSource. Showing one raises the overlay; the network's close callback
 * asks for the fade and requests the replacement, so the cycle depends on that callback. Update
 * moves the image's and caption's fades on, and ApplyOverlay writes them to the screen.
 */
#include "outreach/advertisement_manager.h"

#include "common/const.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/iron_source_client.h"
#include "platform/core/engine.h"
#include "platform/device/application.h"

namespace velmora {

VELMORA_BEHAVIOUR(AdvertisementManager, t) {
    t.Field("AdMobAppID", &AdvertisementManager::AdMobAppID);
    t.Field("AdMobBannerID", &AdvertisementManager::AdMobBannerID);
    t.Field("AdMobInterstitialID_1", &AdvertisementManager::AdMobInterstitialID_1);
    t.Field("AdMobInterstitialID_2", &AdvertisementManager::AdMobInterstitialID_2);
    t.Field("AdMobInterstitialID_3", &AdvertisementManager::AdMobInterstitialID_3);
    t.Field("IronSourceAppKey", &AdvertisementManager::IronSourceAppKey);
    t.Field("dropboxURL", &AdvertisementManager::dropboxURL);
    t.Field("backupDropboxURL", &AdvertisementManager::backupDropboxURL);
    t.Field("imageFade", &AdvertisementManager::imageFade);
    t.Field("textLoading", &AdvertisementManager::textLoading);
    t.Method("ShowEntranceInterstitial", &AdvertisementManager::ShowEntranceInterstitial);
    t.Method("ShowChooseLevelInterstitial", &AdvertisementManager::ShowChooseLevelInterstitial);
    t.Method("ShowLeavingGalleryInterstitial",
             &AdvertisementManager::ShowLeavingGalleryInterstitial);
    t.Method("ShowExitInterstitial", &AdvertisementManager::ShowExitInterstitial);
    t.Method("ShowAdMobBanner", &AdvertisementManager::ShowAdMobBanner);
    t.Method("HideAdMobBanner", &AdvertisementManager::HideAdMobBanner);
    t.Method("OnButton_ShowCrossPromotionAd", &AdvertisementManager::OnButton_ShowCrossPromotionAd);
    t.Method("ShowCrossPromotion", &AdvertisementManager::ShowCrossPromotion);
}

namespace {

constexpr float IMAGE_SHOWN_ALPHA = 0.9f;
constexpr float IMAGE_FADE_SECONDS = 1.55f;
constexpr float CAPTION_FADE_SECONDS = 1.0f;
constexpr float CLOSE_FADE_DELAY = 0.3f;

// A value already set on the object wins over the build's, so one field can be overridden without
// touching the others.
void FillIfEmpty(std::string& field, const std::string& setting) {
    if (field.empty()) field = setting;
}

}  // namespace

void AdvertisementManager::TakeBuildSettings() {
    Application* app = GetEngine().Service<Application>();
    // Without the application service the fields stay as they are, and Start goes on with them
    // even if they are empty.
    if (!app) return;
    const BuildSettings& s = app->Settings();
    FillIfEmpty(AdMobAppID, s.ads.adMobAppId);
    FillIfEmpty(AdMobBannerID, s.ads.adMobBannerId);
    FillIfEmpty(AdMobInterstitialID_1, s.ads.adMobInterstitialEntrance);
    FillIfEmpty(AdMobInterstitialID_2, s.ads.adMobInterstitialChooseLevel);
    FillIfEmpty(AdMobInterstitialID_3, s.ads.adMobInterstitialLeavingGallery);
    FillIfEmpty(IronSourceAppKey, s.ads.ironSourceAppKey);
    FillIfEmpty(dropboxURL, s.plugins.crossPromotionUrl);
    FillIfEmpty(backupDropboxURL, s.plugins.crossPromotionBackupUrl);
}

AdAudience AdvertisementManager::Audience() {
    Application* app = GetEngine().Service<Application>();
    return app ? app->Settings().ads.audience : AdAudience{};
}

void AdvertisementManager::Start() {
    instance = this;
    GetEngine().DontDestroyOnLoad(gameObject());
    // Must be read before ApplyOverlay below, which writes 0 into the same colour. Read
    // afterwards, the base would be 0 and the caption could never show again.
    if (Text* caption = textLoading.Get()) captionBaseAlpha = caption->color.a;
    imageAlpha.Set(0);
    textAlpha.Set(0);
    ApplyOverlay();
    // Comes before the requests, which read the app and ad unit ids at the moment they are made.
    TakeBuildSettings();
    if (AdScreen* screen = GetEngine().Service<AdScreen>()) screen->Attach(*gameObject());

    // The audience comes before anything the networks load: every request is made for it.
    AdAudience audience = Audience();
    if (AdMobClient* adMob = GetEngine().Service<AdMobClient>()) {
        adMob->SetAudience(audience);
        adMob->Initialize(AdMobAppID);
    }
    for (size_t slot = 0; slot < adMobSlots.size(); ++slot) RequestAdMobInterstitial(slot);
    RequestAdMobBanner();
    if (IronSourceClient* ironSource = GetEngine().Service<IronSourceClient>()) {
        ironSource->SetAudience(audience);
        ironSource->Init(IronSourceAppKey);
    }
    RequestIronSourceInterstitial();
    InitializeCrossPromotion();
}

void AdvertisementManager::OnEnable() {
    Ref<AdvertisementManager> self(this);
    // Tied to being enabled: OnDisable disconnects it, so disabling and enabling again leaves one
    // subscription and not two.
    sceneLoaded.connection = Scenes().OnSceneLoaded([self](const SceneInfo& scene) {
        if (AdvertisementManager* m = self.Get()) m->OnSceneLoaded(scene);
    });
}

void AdvertisementManager::OnDisable() { sceneLoaded.connection.Disconnect(); }

// Placements.

void AdvertisementManager::ShowInterstitial(Placement placement) {
    AdMobSlot* slot = SlotOf(placement);
    // A slot that is not loaded answers false and shows nothing, which lets IronSource try. If
    // that is not ready either, the call ends with the overlay untouched.
    if (!slot || !ShowAdMobInterstitial(*slot)) ShowIronSourceInterstitial();
}

void AdvertisementManager::ShowAdMobBanner() {
    if (adMob_Banner) adMob_Banner->Show();
}

void AdvertisementManager::HideAdMobBanner() {
    if (adMob_Banner) adMob_Banner->Hide();
}

// AdMob interstitial slots: requested, loaded, shown, closed, destroyed and requested again.

AdvertisementManager::AdMobSlot* AdvertisementManager::SlotOf(Placement placement) {
    // The enum's order is the array's order. Exit is 3 and the array holds indices 0 to 2, so it
    // gets nullptr and goes straight to IronSource. A new placement put before Exit needs a slot
    // at the same position.
    auto index = static_cast<size_t>(placement);
    return index < adMobSlots.size() ? &adMobSlots[index] : nullptr;
}

const std::shared_ptr<AdMobInterstitial>& AdvertisementManager::AdMobInterstitialOf(
    Placement placement) const {
    // Gives the returned reference something lasting to refer to when the placement has no slot.
    static const std::shared_ptr<AdMobInterstitial> none;
    auto index = static_cast<size_t>(placement);
    return index < adMobSlots.size() ? adMobSlots[index].ad : none;
}

bool AdvertisementManager::ShowAdMobInterstitial(AdMobSlot& slot) {
    // Checked before the overlay goes up, because it is the close callback that asks for it to
    // come down, and an advertisement that was not shown will not close.
    if (!slot.ad || !slot.ad->IsLoaded()) return false;
    FadeIn();
    slot.ad->Show();
    return true;
}

void AdvertisementManager::RequestAdMobInterstitial(size_t slot) {
    AdMobClient* adMob = GetEngine().Service<AdMobClient>();
    if (!adMob) return;
    auto& ad = adMobSlots[slot].ad;
    // The slot holds a pointer to a member, so the id is read afresh on each request: slot 1 reads
    // AdMobInterstitialID_2 as it is now.
    ad = adMob->NewInterstitial(this->*adMobSlots[slot].unitId);
    ad->LoadAd(AdRequest{});
    Ref<AdvertisementManager> self(this);
    // Registered on each new interstitial, since the one before took its handler with it. It
    // captures the slot's index and a Ref, not the interstitial, which would otherwise keep itself
    // alive through its own handler.
    ad->OnAdClosed([self, slot](const void*, const AdEventArgs&) {
        if (AdvertisementManager* m = self.Get()) m->AdMobInterstitialClosed(slot);
    });
}

void AdvertisementManager::AdMobInterstitialClosed(size_t slot) {
    FadeOut(true);
    // Destroyed before the new request, which overwrites the slot's pointer to it.
    if (auto& ad = adMobSlots[slot].ad) ad->Destroy();
    RequestAdMobInterstitial(slot);
}

// IronSource: one interstitial, held by the network.

void AdvertisementManager::RequestIronSourceInterstitial() {
    IronSourceClient* ironSource = GetEngine().Service<IronSourceClient>();
    if (!ironSource) return;
    ironSource->LoadInterstitial();
    Ref<AdvertisementManager> self(this);
    ironSource->AddInterstitialAdClosedHandler({this, "InterstitialAdClosedEvent"}, [self] {
        if (AdvertisementManager* m = self.Get()) m->InterstitialAdClosedEvent();
    });
}

// All placements share this one interstitial. After it is shown, the fallback has nothing to offer
// until it has closed and the next has loaded.
bool AdvertisementManager::ShowIronSourceInterstitial() {
    IronSourceClient* ironSource = GetEngine().Service<IronSourceClient>();
    if (!ironSource || !ironSource->IsInterstitialReady()) return false;
    FadeIn();
    ironSource->ShowInterstitial();
    return true;
}

void AdvertisementManager::InterstitialAdClosedEvent() {
    FadeOut(true);
    RequestIronSourceInterstitial();
}

// The banner: made and hidden at start-up, then shown and hidden by the screens.

void AdvertisementManager::RequestAdMobBanner() {
    AdMobClient* adMob = GetEngine().Service<AdMobClient>();
    // Without AdMob the banner pointer stays null, and showing or hiding the banner then does
    // nothing.
    if (!adMob) return;
    adMob_Banner = adMob->NewBanner(AdMobBannerID, AdSize::SmartBanner, AdPosition::Bottom);
    adMob_Banner->LoadAd(AdRequest{});
    adMob_Banner->Hide();
    // Neither answer changes anything: a banner that failed stays empty and hidden.
    adMob_Banner->OnAdLoaded([](const void*, const AdEventArgs&) {});
    adMob_Banner->OnAdFailedToLoad([](const void*, const AdEventArgs&) {});
}

// The fade overlay.

void AdvertisementManager::FadeIn() {
    // Set also ends a fade under way, so an advertisement shown during a fade-out gets the full
    // overlay. It is applied here and not left to Update, so that it is up before the caller shows
    // the advertisement.
    imageAlpha.Set(IMAGE_SHOWN_ALPHA);
    textAlpha.Set(1);
    ApplyOverlay();
}

// Only sets the targets; Update does the moving. Both start from their current values and the
// caption finishes first: from 0.9, the image is at 0.45 after 0.775 s, while the caption is at
// 0.225.
void AdvertisementManager::FadeOut() {
    imageAlpha.FadeTo(0, IMAGE_FADE_SECONDS);
    textAlpha.FadeTo(0, CAPTION_FADE_SECONDS);
}

void AdvertisementManager::FadeOut(bool keepOnChooseLevel) {
    // The scene is judged when this is called, not after the delay. On level selection the overlay
    // then stays up until OnSceneLoaded sees a different scene.
    if (keepOnChooseLevel && Scenes().ActiveScene().name == Const::CHOOSE_LVL) return;
    StartRoutine(DelayFadeOut());
}

Routine AdvertisementManager::DelayFadeOut() {
    co_await WaitForSeconds(CLOSE_FADE_DELAY);
    FadeOut();
}

void AdvertisementManager::OnSceneLoaded(const SceneInfo& scene) {
    if (scene.name != Const::CHOOSE_LVL) FadeOut();
}

void AdvertisementManager::Update() {
    float real = Time().unscaledDeltaTime;
    // Both fades advance before the test. Called inside the condition, the second would be skipped
    // while the first is moving, and the caption would stand still until the image had finished.
    bool image = imageAlpha.Advance(real);
    bool caption = textAlpha.Advance(real);
    if (image || caption) ApplyOverlay();
}

void AdvertisementManager::ApplyOverlay() {
    // A duration of 0 applies the value at once, as OverlayFade does the timing. The caption's
    // fade multiplies its own alpha: a base of 0.8 at half fade gives 0.4.
    if (Image* image = imageFade.Get()) image->CrossFadeAlpha(imageAlpha.Value(), 0, true);
    if (Text* caption = textLoading.Get()) caption->color.a = captionBaseAlpha * textAlpha.Value();
}

}  // namespace velmora
