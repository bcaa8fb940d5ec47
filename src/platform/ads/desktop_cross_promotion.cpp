/*
 * Serves cross-promotion offers from a JSON file in the content folder. The first Init reads and
 * checks the file, but the offers stay hidden from the game until a delayed callback sets the
 * reported flag, as if a network had answered. From then on the button-image calls address them by
 * index and ShowCrossAd by id. The delayed callbacks reach the plug-in through the shared alive
 * cell, so they do nothing once it is gone.
 */
#include "platform/ads/desktop_cross_promotion.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/core/json_parse.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

using nlohmann::json;

// Counts offers from 1 for the reader: the entry at index 0 is reported as "offer 1".
std::string OfferProblem(const std::filesystem::path& file, size_t index, const std::string& what) {
    return file.string() + ": offer " + std::to_string(index + 1) + ": " + what;
}

// On a device the offers come from the network: a picture must lie inside the content folder.
bool InsideContent(const std::string& picture) {
    std::filesystem::path path(picture);
    // Joining a folder with an absolute path yields the absolute path alone, so such a picture
    // would leave contentDir altogether.
    if (picture.empty() || path.is_absolute()) return false;
    // Compares whole path parts: "art/../x.png" is refused for its ".." part, while "art/a..b.png"
    // passes.
    for (const auto& part : path)
        if (part == ".." || part.native().size() > 255) return false;
    return true;
}

}  // namespace

// A file that cannot be used gives one problem and no offers; a bad offer gives a problem and is
// skipped. Positions in the result can thus differ from the file's: if the second of three offers
// is bad, the third ends up at index 1.
OfferList ReadOffers(const std::filesystem::path& file, const std::filesystem::path& contentDir) {
    OfferList list;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        list.problems.push_back(file.string() + ": cannot be read");
        return list;
    }
    std::stringstream text;
    text << in.rdbuf();
    json root;
    const std::string content = text.str();
    if (auto failure = ParseJsonText(content, root)) {
        auto [line, column] = TextPosition(content, failure->offset);
        list.problems.push_back(file.string() + ":" + std::to_string(line) + ":" +
                                std::to_string(column) + ": malformed JSON: " + failure->reason);
        return list;
    }
    if (!root.is_object() || !root.contains("offers") || !root["offers"].is_array()) {
        list.problems.push_back(file.string() + ": expected {\"offers\": [...]}");
        return list;
    }
    const json& offers = root["offers"];
    for (size_t i = 0; i < offers.size(); ++i) {
        const json& o = offers[i];
        // The parser keeps non-negative integers as unsigned, so an id such as
        // 9223372036854775808, one above INT64_MAX, has to be refused here; converted to int64_t
        // it would turn negative. A number written as 5.0 is a float and is refused as well.
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer() ||
            (o["id"].is_number_unsigned() &&
             o["id"].get<std::uint64_t>() > std::uint64_t(INT64_MAX))) {
            list.problems.push_back(OfferProblem(file, i, "expected a whole-number \"id\""));
            continue;
        }
        if (!o.contains("picture") || !o["picture"].is_string()) {
            list.problems.push_back(OfferProblem(file, i, "expected a \"picture\" path"));
            continue;
        }
        CrossPromotionOffer offer{o["id"].get<std::int64_t>(), o.value("title", std::string()),
                                  o["picture"].get<std::string>()};
        if (!InsideContent(offer.picture)) {
            list.problems.push_back(OfferProblem(
                file, i, "the picture \"" + offer.picture + "\" is not a path inside the content"));
            continue;
        }
        std::error_code ec;
        // The error_code form does not throw on a file system error but answers false, so a
        // picture that cannot be examined counts as missing.
        if (!std::filesystem::is_regular_file(contentDir / offer.picture, ec)) {
            list.problems.push_back(
                OfferProblem(file, i, "no picture file \"" + offer.picture + "\""));
            continue;
        }
        list.offers.push_back(std::move(offer));
    }
    return list;
}

DesktopCrossPromotion::DesktopCrossPromotion(DesktopAdContext context,
                                             std::filesystem::path contentDir)
    : context(context),
      contentDir(std::move(contentDir)),
      alive(std::make_shared<DesktopCrossPromotion*>(this)) {}

// Empties the cell that pending callbacks look through; they test both the weak pointer and the
// pointer in the cell before use.
DesktopCrossPromotion::~DesktopCrossPromotion() { *alive = nullptr; }

void DesktopCrossPromotion::Init(ActivityRef activity, const std::string& url,
                                 const std::string& backupUrl) {
    context.recorder.Record("crosspromotion", "init",
                            {{"activity", activity.id}, {"url", url}, {"backupUrl", backupUrl}});
    // Later calls are recorded but do not read the file again, so offers stays unchanged after the
    // first Init and the pointers Offer returns into it remain valid.
    if (initialised) return;
    initialised = true;
    OfferList list = ReadOffers(contentDir / "crosspromo" / "offers.json", contentDir);
    for (const std::string& problem : list.problems) Log::Warning("crosspromo", problem);
    offers = std::move(list.offers);
    context.network.After(REPORT_SECONDS, [weak = std::weak_ptr(alive)] {
        if (auto self = weak.lock(); self && *self) (*self)->reported = true;
    });
}

void DesktopCrossPromotion::ShowCrossAd(ActivityRef activity, std::int64_t offerId) {
    context.recorder.Record("crosspromotion", "showCrossAd",
                            {{"activity", activity.id}, {"offerId", offerId}});
    if (!reported || offers.empty()) return;
    // An unknown id falls back to the first offer: with ids 10 and 20, asking for 20 shows the
    // second, and asking for 99 or -1 shows the first. If an id occurs twice, the last one wins,
    // as the loop does not stop at a match.
    const CrossPromotionOffer* shown = &offers.front();
    for (const auto& offer : offers)
        if (offer.id == offerId) shown = &offer;
    int showing = context.screen.ShowFullScreen("More games", shown->title, shown->picture,
                                                [this] { context.screen.CloseFullScreen(); });
    // Headless, no one presses its close control: it goes by itself like a test advertisement.
    if (context.headless)
        context.network.After(SimulatedNetwork::AUTO_CLOSE_SECONDS,
                              [weak = std::weak_ptr(alive), showing] {
                                  // Closes by number: if this page was showing 1 and another has
                                  // since opened as showing 2, the timer leaves that one up.
                                  if (auto self = weak.lock(); self && *self)
                                      (*self)->context.screen.CloseFullScreen(showing);
                              });
}

void DesktopCrossPromotion::InitButtonImages() {
    context.recorder.Record("crosspromotion", "ButtonImages.init");
}

std::int32_t DesktopCrossPromotion::GetSize() {
    auto size = static_cast<std::int32_t>(reported ? offers.size() : 0);
    context.recorder.Record("crosspromotion", "getSize", {{"result", size}});
    return size;
}

const CrossPromotionOffer* DesktopCrossPromotion::Offer(std::int32_t index) const {
    // The negative test comes before the cast, which would turn -1 into a huge index. Before the
    // report each index counts as bad, in step with GetSize returning 0.
    if (!reported || index < 0 || static_cast<size_t>(index) >= offers.size()) return nullptr;
    return &offers[static_cast<size_t>(index)];
}

std::vector<std::uint8_t> DesktopCrossPromotion::GetAdsButtonImage(std::int32_t index) {
    context.recorder.Record("crosspromotion", "getAdsButtonImage", {{"index", index}});
    const CrossPromotionOffer* offer = Offer(index);
    if (!offer) return {};
    // The file is opened on each call, not kept from Init; if it can no longer be opened, the
    // result is empty, as for a bad index.
    std::ifstream in(contentDir / offer->picture, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int64_t DesktopCrossPromotion::GetAdsID(std::int32_t index) {
    context.recorder.Record("crosspromotion", "getAdsID", {{"index", index}});
    const CrossPromotionOffer* offer = Offer(index);
    return offer ? offer->id : -1;
}

// Lists the ids as soon as Init has read them, so the dump can show two offers while GetSize still
// answers 0.
json DesktopCrossPromotion::State() const {
    json ids = json::array();
    for (const auto& offer : offers) ids.push_back(offer.id);
    return {{"initialised", initialised}, {"reported", reported}, {"offers", ids}};
}

}  // namespace velmora
