#pragma once
// The desktop form of the cross-promotion plug-in. Its offers (id, title, button picture) come
// from content/crosspromo/offers.json; like the device's plug-in, which fetches them from its
// addresses, it reports none until a while after "init". "showCrossAd" shows the offer screen in
// the window. Every call is recorded under the service "crosspromotion".
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/cross_promotion_plugin.h"
#include "platform/ads/desktop_ad_mob.h"

namespace velmora {

struct CrossPromotionOffer {
    std::int64_t id = 0;
    std::string title;
    std::string picture;  // content-relative PNG path
};

struct OfferList {
    std::vector<CrossPromotionOffer> offers;
    // "FILE:LINE:COLUMN: malformed JSON: ..." or "FILE: offer N: ...".
    std::vector<std::string> problems;
};

// Reads an offers file: {"offers": [{"id": 1, "title": "...", "picture": "crosspromo/a.png"}]}.
// A faulty offer is left out and reported: an id that is no 64-bit whole number, a picture path
// outside the content folder (on a device the offers come from the network) or a missing one.
OfferList ReadOffers(const std::filesystem::path& file, const std::filesystem::path& contentDir);

class DesktopCrossPromotion : public CrossPromotionPlugin {
  public:
    // Seconds of network time from "init" until the offers are reported.
    static constexpr double REPORT_SECONDS = 2.0;

    DesktopCrossPromotion(DesktopAdContext context, std::filesystem::path contentDir);
    ~DesktopCrossPromotion() override;

    void Init(ActivityRef activity, const std::string& url, const std::string& backupUrl) override;
    void ShowCrossAd(ActivityRef activity, std::int64_t offerId) override;
    void InitButtonImages() override;
    std::int32_t GetSize() override;
    std::vector<std::uint8_t> GetAdsButtonImage(std::int32_t index) override;
    std::int64_t GetAdsID(std::int32_t index) override;

    nlohmann::json State() const;

  private:
    const CrossPromotionOffer* Offer(std::int32_t index) const;

    DesktopAdContext context;
    std::filesystem::path contentDir;
    std::vector<CrossPromotionOffer> offers;
    bool initialised = false, reported = false;
    std::shared_ptr<DesktopCrossPromotion*> alive;
};

}  // namespace velmora
