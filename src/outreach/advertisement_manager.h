#pragma once
// The one object through which the screens show advertisements: four interstitial placements
// over AdMob and IronSource, the banner, the fade overlay with its loading caption, and the
// cross-promotion button that the start menu, the care levels and the gallery hand over. Lives
// in the splash scene and survives every load.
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

    // Placements: each shows an advertisement when one is ready, and tells no one whether it did.
    void ShowEntranceInterstitial();
    void ShowChooseLevelInterstitial();
    void ShowLeavingGalleryInterstitial();
    void ShowExitInterstitial();
    void ShowAdMobBanner();
    void HideAdMobBanner();

    bool ShowAdmobInterstitial_1();
    bool ShowAdmobInterstitial_2();
    bool ShowAdmobInterstitial_3();
    bool ShowIronSourceInterstitial_1();
    void RequestAdmobInterstitial_1();
    void RequestAdmobInterstitial_2();
    void RequestAdmobInterstitial_3();
    void RequestIronSourceInterstitial_1();
    void RequestAdMobBanner();
    void DestroyAdmobInterstitial_1();
    void DestroyAdmobInterstitial_2();
    void DestroyAdmobInterstitial_3();

    void AdMob_Insterstitial_1_OnAdClosed(const void* sender, const AdEventArgs& args);
    void AdMob_Insterstitial_2_OnAdClosed(const void* sender, const AdEventArgs& args);
    void AdMob_Insterstitial_3_OnAdClosed(const void* sender, const AdEventArgs& args);
    void InterstitialAdClosedEvent();
    void AdMob_Banner_OnAdLoaded(const void* sender, const AdEventArgs& args);
    void AdMob_Banner_OnAdFailedToLoad(const void* sender, const AdEventArgs& args);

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

    // Read by tests and the dump.
    const std::shared_ptr<AdMobInterstitial>& Slot(int k) const { return slots[k - 1]; }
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
    bool ShowAdmobInterstitial(int k);
    void RequestAdmobInterstitial(int k);
    void DestroyAdmobInterstitial(int k);
    void AdMobInterstitialClosed(int k);
    void ApplyOverlay();
    Routine DelayFadeOut();
    Routine DelayLoad();
    Routine StartAnimation();
    Routine ShakeScale(Ref<GameObject> target);

    // adMob_Interstitial_1 to _3: each slot's current interstitial, replaced after each close.
    std::shared_ptr<AdMobInterstitial> slots[3];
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
