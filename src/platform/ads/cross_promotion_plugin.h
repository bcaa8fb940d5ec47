#pragma once
// The companion cross-promotion plug-in, one method per call the game makes on its two
// classes (the interstitial class and the button-image dictionary class).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/android_bridge.h"

namespace velmora {

class CrossPromotionPlugin {
  public:
    virtual ~CrossPromotionPlugin() = default;
    // Interstitial class "init": where the offers come from.
    virtual void Init(ActivityRef activity, const std::string& url,
                      const std::string& backupUrl) = 0;
    // Interstitial class "showCrossAd": the plug-in's own offer screen; -1 for no chosen offer.
    virtual void ShowCrossAd(ActivityRef activity, std::int64_t offerId) = 0;
    // Button-image dictionary class "init", "getSize", "getAdsButtonImage", "getAdsID".
    virtual void InitButtonImages() = 0;
    virtual std::int32_t GetSize() = 0;
    // The offer's button picture as an encoded image file (PNG); empty for a bad index.
    virtual std::vector<std::uint8_t> GetAdsButtonImage(std::int32_t index) = 0;
    virtual std::int64_t GetAdsID(std::int32_t index) = 0;
};

}  // namespace velmora
