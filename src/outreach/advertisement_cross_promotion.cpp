// AdvertisementManager's cross-promotion: the handed-over button, the plug-in's offers and
// their rotation on the button.
#include <random>

#include "outreach/advertisement_manager.h"
#include "outreach/parental_gate.h"
#include "platform/ads/cross_promotion_plugin.h"
#include "platform/ads/picture_maker.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

constexpr float FIRST_ASK_DELAY = 5;
constexpr float ASK_AGAIN_DELAY = 1;
constexpr float OFFER_SECONDS = 3;
constexpr float SHAKE_SECONDS = 0.5f;
constexpr float SHAKE_STRENGTH = 0.1f;
constexpr std::int64_t NO_PARTICULAR_OFFER = -1;

}  // namespace

// A null button only lets go of the old one, and StartAnimation then idles until another is handed
// over. A real button stays hidden until the rotation's next turn, up to three seconds away, or
// longer while offers are still loading.
void AdvertisementManager::SetCrossPromoButton(Button* button) {
    buttonCrossPromotion = button;
    if (!button) return;
    // Bindings and listeners both go, so one click shows one offer even when the same button is
    // handed over twice.
    button->bindings.clear();
    button->RemoveAllListeners();
    Ref<AdvertisementManager> self(this);
    button->AddListener([self] {
        if (AdvertisementManager* m = self.Get()) m->OnButton_ShowCrossPromotionAd();
    });
    button->gameObject()->SetActive(false);
}

// Shows the offer last put on the button, by its id. The overlay goes up before the plug-in is
// called, and its delayed fade is asked for as soon as that call returns.
void AdvertisementManager::OnButton_ShowCrossPromotionAd() {
    FadeIn();
    if (crossInterstitialAd) crossInterstitialAd->ShowCrossAd(currentActivity, currentAd.adID);
    FadeOut(true);
}

void AdvertisementManager::ShowCrossPromotion() {
    // The count stays 0 until DelayLoad has offers, so an early call does not flash the overlay
    // over nothing.
    if (numberOfAds <= 0) return;
    FadeIn();
    if (crossInterstitialAd) crossInterstitialAd->ShowCrossAd(currentActivity, NO_PARTICULAR_OFFER);
    FadeOut(true);
}

// Without this the plug-in would never be asked for offers and every handed-over button would
// stay hidden, so the manager starts it when it starts (see docs/ads.md).
void AdvertisementManager::InitializeCrossPromotion() {
    CrossPromotionPlugin* plugin = GetEngine().Service<CrossPromotionPlugin>();
    // With no plug-in the flag stays unset and a later call can still start. Once set, it prevents
    // a second DelayLoad, which would append the offers to adList again.
    if (!plugin || crossPromotionStarted) return;
    crossPromotionStarted = true;
    adList.clear();
    if (AndroidBridge* bridge = GetEngine().Service<AndroidBridge>())
        currentActivity = bridge->CurrentActivity();
    crossInterstitialAd = plugin;
    crossInterstitialAd->Init(currentActivity, dropboxURL, backupDropboxURL);
    StartRoutine(DelayLoad());
}

Routine AdvertisementManager::DelayLoad() {
    co_await WaitForSeconds(FIRST_ASK_DELAY);
    // Asks five seconds after the start and then once a second, without limit, until the plug-in
    // reports at least one offer.
    while (true) {
        buttonImageDictionaryClass = crossInterstitialAd;
        buttonImageDictionaryClass->InitButtonImages();
        numberOfAds = buttonImageDictionaryClass->GetSize();
        if (numberOfAds > 0) break;
        co_await WaitForSeconds(ASK_AGAIN_DELAY);
    }
    PictureMaker* pictures = GetEngine().Service<PictureMaker>();
    for (int i = 0; i < numberOfAds; ++i) {
        std::vector<std::uint8_t> bytes = buttonImageDictionaryClass->GetAdsButtonImage(i);
        std::int64_t id = buttonImageDictionaryClass->GetAdsID(i);
        // Waiting here on each turn means that one frame makes at most one picture.
        co_await WaitForEndOfFrame{};
        texture = pictures ? pictures->SpriteFromBytes("offer_" + std::to_string(i), bytes)
                           : std::string();
        // An offer without a picture is still listed, so adList ends with numberOfAds entries.
        if (texture.empty())
            Log::Warning("ads", "cross-promotion offer " + std::to_string(id) + " has no picture");
        sprite = Sprite{texture};
        adList.emplace_back(id, sprite);
    }
    // Started only after the list is filled: StartAnimation indexes adList without checking that
    // it is non-empty.
    StartRoutine(StartAnimation());
}

Routine AdvertisementManager::StartAnimation() {
    size_t i = 0;
    while (true) {
        // Looked up on each turn, since a screen may have handed over another button or taken its
        // own away. The index carries on, so a new button gets the next offer and not the first
        // again.
        Button* button = buttonCrossPromotion.Get();
        // While a grown-up answers the gate, the offer they tapped stays the one they get.
        if (button && !ParentalGate::AnyOpen()) {
            StartRoutine(ShakeScale(button->gameObject()));
            // With two offers the index runs 0, 1, then 2, which wraps to 0.
            if (i >= adList.size()) i = 0;
            button->gameObject()->SetActive(true);
            currentAd = adList[i++];
            if (Image* image = button->gameObject()->GetComponent<Image>())
                image->sprite = currentAd.sprite.path;
        }
        co_await WaitForSeconds(OFFER_SECONDS);
    }
}

// A scale shake that dies away over half a second and leaves the button at its own scale.
Routine AdvertisementManager::ShakeScale(Ref<GameObject> target) {
    GameObject* o = target.Get();
    if (!o) co_return;
    // The resting scale is read once, before any jitter. Turns are three seconds apart and a shake
    // lasts half a second, so the next shake does not take a jittered scale as its base.
    Vec3 base = o->LocalScale();
    for (float elapsed = 0; elapsed < SHAKE_SECONDS; elapsed += Time().deltaTime) {
        o = target.Get();
        if (!o) co_return;
        // The range shrinks in a straight line: 0.1 either way at first, 0.05 after a quarter of a
        // second. Width and height are drawn separately, and depth is left alone.
        float strength = SHAKE_STRENGTH * (1 - elapsed / SHAKE_SECONDS);
        std::uniform_real_distribution<float> jitter(-strength, strength);
        o->SetLocalScale({base.x + jitter(shakeRandom), base.y + jitter(shakeRandom), base.z});
        co_await WaitForNextFrame{};
    }
    if ((o = target.Get())) o->SetLocalScale(base);
}

}  // namespace velmora
