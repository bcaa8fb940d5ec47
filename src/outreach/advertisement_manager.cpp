#include "outreach/advertisement_manager.h"

#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(AdvertisementManager, t) {
    t.Method("ShowEntranceInterstitial", &AdvertisementManager::ShowEntranceInterstitial);
    t.Method("ShowChooseLevelInterstitial", &AdvertisementManager::ShowChooseLevelInterstitial);
    t.Method("ShowLeavingGalleryInterstitial", &AdvertisementManager::ShowLeavingGalleryInterstitial);
    t.Method("ShowExitInterstitial", &AdvertisementManager::ShowExitInterstitial);
    t.Method("ShowAdMobBanner", &AdvertisementManager::ShowAdMobBanner);
    t.Method("HideAdMobBanner", &AdvertisementManager::HideAdMobBanner);
}

void AdvertisementManager::Start() {
    instance = this;
    GetEngine().DontDestroyOnLoad(gameObject());
}

void AdvertisementManager::ShowEntranceInterstitial() {}
void AdvertisementManager::ShowChooseLevelInterstitial() {}
void AdvertisementManager::ShowLeavingGalleryInterstitial() {}
void AdvertisementManager::ShowExitInterstitial() {}
void AdvertisementManager::ShowAdMobBanner() {}
void AdvertisementManager::HideAdMobBanner() {}
void AdvertisementManager::SetCrossPromoButton(Button*) {}

}  // namespace velmora
