#pragma once
// The one object through which the screens show advertisements: the interstitial placements,
// the banner and the cross-promotion button. Lives in the splash scene and survives every load.
// The placements are not wired to the networks yet; each one shows nothing and the caller goes on.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class AdvertisementManager : public BehaviourOf<AdvertisementManager> {
public:
    static inline Ref<AdvertisementManager> instance;

    void Start() override;

    void ShowEntranceInterstitial();
    void ShowChooseLevelInterstitial();
    void ShowLeavingGalleryInterstitial();
    void ShowExitInterstitial();
    void ShowAdMobBanner();
    void HideAdMobBanner();
    // Takes over a screen's cross-promotion button.
    void SetCrossPromoButton(Button* button);
};

}  // namespace velmora
