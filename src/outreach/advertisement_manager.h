#pragma once
// The one object through which the screens show advertisements: four interstitial placements
// over AdMob and IronSource, the banner, the fade overlay with its loading caption, and the
// cross-promotion button that the start menu, the care levels and the gallery hand over. Lives
// in the splash scene and survives every load.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "outreach/overlay_fade.h"
#include "platform/ads/ad_mob_client.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_manager.h"
#include "platform/core/ui.h"
#include "platform/device/android_bridge.h"

namespace velmora {

class CrossPromotionPlugin;
class IronSourceClient;

class AdvertisementManager : public BehaviourOf<AdvertisementManager> {
  public:
    // An offer of the cross-promotion plug-in: its id and its button picture.
    struct AdClass {
        std::int64_t adID = 0;
        Sprite sprite;
        AdClass() = default;
        AdClass(std::int64_t id, Sprite picture) : adID(id), sprite(std::move(picture)) {}
    };

    static inline Ref<AdvertisementManager> instance;

    // Build settings; an empty one is taken from content/build.json.
    std::string AdMobAppID;
    std::string AdMobBannerID;
    std::string AdMobInterstitialID_1;
    std::string AdMobInterstitialID_2;
    std::string AdMobInterstitialID_3;
    std::string IronSourceAppKey;
    std::string dropboxURL;
    std::string backupDropboxURL;
    Ref<Image> imageFade;
    Ref<Text> textLoading;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The four moments that offer an interstitial. Each but the exit has its own AdMob ad unit;
    // IronSource's one interstitial stands in when AdMob has none ready.
    enum class Placement { Entrance, ChooseLevel, LeavingGallery, Exit };

    // Placements: each shows an advertisement when one is ready, and tells no one whether it did.
    void ShowInterstitial(Placement placement);
    void ShowEntranceInterstitial() { ShowInterstitial(Placement::Entrance); }
    void ShowChooseLevelInterstitial() { ShowInterstitial(Placement::ChooseLevel); }
    void ShowLeavingGalleryInterstitial() { ShowInterstitial(Placement::LeavingGallery); }
    void ShowExitInterstitial() { ShowInterstitial(Placement::Exit); }
    void ShowAdMobBanner();
    void HideAdMobBanner();

    // IronSource's interstitial closed: the overlay fades and the next one is requested.
    void InterstitialAdClosedEvent();

    // The overlay: shown at once, faded out in real time, or faded 0.3 s of game time after an
    // advertisement closed (not on the level-selection screen when keepOnChooseLevel is set:
    // there the loaded level's scene fades it).
    void FadeIn();
    void FadeOut();
    void FadeOut(bool keepOnChooseLevel);
    void OnSceneLoaded(const SceneInfo& scene);

    // Cross-promotion: takes over a screen's button, hides it and binds it to the current offer.
    void SetCrossPromoButton(Button* button);
    void OnButton_ShowCrossPromotionAd();
    void ShowCrossPromotion();
    // Starts talking to the plug-in; the manager starts it itself (see docs/ads.md).
    void InitializeCrossPromotion();

    // Read by tests and the dump: the current AdMob interstitial of a placement that has one.
    const std::shared_ptr<AdMobInterstitial>& AdMobInterstitialOf(Placement placement) const;
    const std::shared_ptr<AdMobBanner>& Banner() const { return adMob_Banner; }
    int NumberOfAds() const { return numberOfAds; }
    Button* CrossPromoButton() const { return buttonCrossPromotion.Get(); }
    const std::vector<AdClass>& Offers() const { return adList; }
    const AdClass& CurrentAd() const { return currentAd; }
    float OverlayAlpha() const { return imageAlpha.Value(); }
    float CaptionAlpha() const { return textAlpha.Value(); }

  private:
    void TakeBuildSettings();
    // The build's audience; the child settings when the game runs without its build settings.
    AdAudience Audience();
    // An AdMob interstitial slot: the ad unit setting it is requested with, and its current
    // interstitial, destroyed and requested again after each close.
    struct AdMobSlot {
        std::string AdvertisementManager::*unitId;
        std::shared_ptr<AdMobInterstitial> ad;
    };
    AdMobSlot* SlotOf(Placement placement);
    bool ShowAdMobInterstitial(AdMobSlot& slot);
    void RequestAdMobInterstitial(size_t slot);
    void AdMobInterstitialClosed(size_t slot);
    bool ShowIronSourceInterstitial();
    void RequestIronSourceInterstitial();
    void RequestAdMobBanner();
    void ApplyOverlay();
    Routine DelayFadeOut();
    Routine DelayLoad();
    Routine StartAnimation();
    Routine ShakeScale(Ref<GameObject> target);

    // The entrance, the level selection and leaving the gallery, in Placement's order.
    std::array<AdMobSlot, 3> adMobSlots{{{&AdvertisementManager::AdMobInterstitialID_1, nullptr},
                                         {&AdvertisementManager::AdMobInterstitialID_2, nullptr},
                                         {&AdvertisementManager::AdMobInterstitialID_3, nullptr}}};
    std::shared_ptr<AdMobBanner> adMob_Banner;
    OverlayFade imageAlpha, textAlpha;
    float captionBaseAlpha = 1;
    // A copy of the manager (a template's instance) starts unregistered.
    struct SceneLoadedHook {
        Connection connection;
        SceneLoadedHook() = default;
        SceneLoadedHook(const SceneLoadedHook&) {}
        SceneLoadedHook& operator=(const SceneLoadedHook&) { return *this; }
    } sceneLoaded;

    Ref<Button> buttonCrossPromotion;
    int numberOfAds = 0;
    std::vector<AdClass> adList;
    AdClass currentAd;
    CrossPromotionPlugin* crossInterstitialAd = nullptr;
    CrossPromotionPlugin* buttonImageDictionaryClass = nullptr;
    ActivityRef currentActivity;
    std::string texture;
    Sprite sprite;
    bool crossPromotionStarted = false;
    // The shake's own numbers, so the button's wobble takes none from the game's random sequence.
    std::minstd_rand shakeRandom{1};
};

}  // namespace velmora
