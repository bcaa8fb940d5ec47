/*
 * Runs the offer reader, the cross-promotion plug-in, the reminder schedule and the picture store
 * against real files on disk. A fixture test first puts its input into its own content folder,
 * then drives a plug-in and checks both what it returns and, in places, what the shared recorder
 * noted. Simulated time moves only when the driver runs frames, so offers that are reported late
 * need frames between Init and the checks. Work handed to the background jobs has to be waited for
 * before its file is read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ads_fixture.h"
#include "platform/core/background_jobs.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

using Plugins = testing::AdsFixture;

// An ofstream does not create folders, so the parents are made first. The temporary stream closes
// at the end of its statement, so the text is written out before a reader opens the file.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The game's own content in the source tree; tests read it or copy from it and write only to their
// own folder.
const std::filesystem::path GAME_CONTENT = std::filesystem::path(VELMORA_SOURCE_DIR) / "content";

TEST(CrossPromotionOffers, TheGamesOffersAreReadWithoutFault) {
    OfferList list = ReadOffers(GAME_CONTENT / "crosspromo" / "offers.json", GAME_CONTENT);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    ASSERT_EQ(list.offers.size(), 3u);
    EXPECT_EQ(list.offers[0].id, 7001);
}

TEST_F(Plugins, FaultyOffersAreLeftOutAndReportedWithWhere) {
    Write(folder / "content" / "crosspromo" / "a.png", "picture");
    Write(folder / "content" / "crosspromo" / "offers.json", R"({"offers": [
        {"id": 1, "picture": "crosspromo/a.png"},
        {"id": "two", "picture": "crosspromo/a.png"},
        {"id": 3},
        {"id": 4, "picture": "crosspromo/missing.png"}]})");
    OfferList list =
        ReadOffers(folder / "content" / "crosspromo" / "offers.json", folder / "content");
    // Only id 1 has both a whole-number id and a picture that exists. Messages count offers from
    // 1, so the entry with id "two", at index 1, is "offer 2".
    ASSERT_EQ(list.offers.size(), 1u);
    ASSERT_EQ(list.problems.size(), 3u);
    EXPECT_NE(list.problems[0].find("offer 2: expected a whole-number \"id\""), std::string::npos);
    EXPECT_NE(list.problems[1].find("offer 3: expected a \"picture\""), std::string::npos);
    EXPECT_NE(list.problems[2].find("offer 4: no picture file \"crosspromo/missing.png\""),
              std::string::npos);

    Write(folder / "content" / "crosspromo" / "offers.json", "{\"offers\": [\n  {\"id\": 1,,}\n]}");
    list = ReadOffers(folder / "content" / "crosspromo" / "offers.json", folder / "content");
    EXPECT_TRUE(list.offers.empty());
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_NE(list.problems[0].find("line 2"), std::string::npos) << list.problems[0];
}

TEST_F(Plugins, OffersAreReportedOnlyAWhileAfterInit) {
    std::filesystem::copy(GAME_CONTENT / "crosspromo", folder / "content" / "crosspromo",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    CrossPromotionPlugin& plugin = *ads->crossPromotion;
    EXPECT_EQ(plugin.GetSize(), 0) << "nothing before init";
    plugin.Init(ActivityRef{1}, "https://offers.example/a.json", "https://offers.example/b.json");
    plugin.InitButtonImages();
    EXPECT_EQ(plugin.GetSize(), 0);
    // The extra 0.05 s, about three frames, carries the clock clear of the delay despite rounding
    // in the frame steps.
    driver.Seconds(DesktopCrossPromotion::REPORT_SECONDS + 0.05f);
    ASSERT_EQ(plugin.GetSize(), 3);
    EXPECT_EQ(plugin.GetAdsID(1), 7002);
    // Indices run from 0 to 2 for three offers, so 3 is the first one past the end.
    EXPECT_EQ(plugin.GetAdsID(3), -1);
    std::vector<std::uint8_t> png = plugin.GetAdsButtonImage(0);
    ASSERT_GT(png.size(), 8u);
    // A PNG begins with an eight-byte signature whose second byte is the letter P.
    EXPECT_EQ(png[1], 'P');
    EXPECT_TRUE(plugin.GetAdsButtonImage(-1).empty());
    // The index depends on the calls made before Init, so adding or removing one above shifts it.
    auto init = recorder.CallsOf("crosspromotion")[1];
    ASSERT_EQ(init["call"], "init");
    EXPECT_EQ(init["args"]["backupUrl"], "https://offers.example/b.json");
}

TEST_F(Plugins, ShowCrossAdShowsTheChosenOfferOrTheFirst) {
    std::filesystem::copy(GAME_CONTENT / "crosspromo", folder / "content" / "crosspromo",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    GameObject* host = engine.ActiveScene().CreateObject("Host");
    ads->screen.Attach(*host);
    ads->crossPromotion->Init(ActivityRef{1}, "", "");
    driver.Seconds(2.1f);
    // The first pair fixes the element type for the braced second one. Id 7003 picks its own
    // offer; -1 matches none and falls back to the first. The second round also shows that the
    // screen opens again after Close.
    for (auto [id, title] : {std::pair{std::int64_t(7003), "Sparkly Nail Art"},
                             {std::int64_t(-1), "Hair Salon Party"}}) {
        ads->crossPromotion->ShowCrossAd(ActivityRef{1}, id);
        ASSERT_TRUE(ads->screen.FullScreenShown());
        EXPECT_EQ(host->FindChild("Detail")->GetComponent<Text>()->text, title);
        host->FindChild("Close")->GetComponent<Button>()->Click();
        EXPECT_FALSE(ads->screen.FullScreenShown());
    }
}

TEST_F(Plugins, TheReminderScheduleIsKeptInTheDataFolderAndReplacedByTheNextCall) {
    // The clock is fixed at 1000, which makes the first reminder exact: 1000 + 259200 = 260200.
    DesktopNotification notification(folder / "data", recorder, [] { return 1000LL; });
    notification.NewAlarmReceiver();
    notification.SetNotificationWithThreeDayRepetition("Velmora", "Your salon misses you",
                                                       ActivityRef{1});
    notification.SetNotificationWithThreeDayRepetition("Velmora", "Come back", ActivityRef{1});
    SharedBackgroundJobs().WaitIdle();  // the schedule is written off the main thread
    std::ifstream in(notification.ScheduleFile());
    nlohmann::json schedule = nlohmann::json::parse(in);
    EXPECT_EQ(schedule["reminder"]["text"], "Come back");
    EXPECT_EQ(schedule["reminder"]["firstAt"], 1000 + 3 * 86400);
    EXPECT_EQ(schedule["reminder"]["repeatSeconds"], 3 * 86400);
    auto calls = recorder.CallsOf("notification");
    // The recorder keeps both schedule calls although the file holds just the later one; index 1
    // is the earlier of the two.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1]["args"]["title"], "Velmora");
}

TEST_F(Plugins, APictureIsKeptOnlyForPngBytesAndAPlainName) {
    std::ifstream in(GAME_CONTENT / "crosspromo" / "offer_pet_care.png", std::ios::binary);
    std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::string sprite = ads->pictures->SpriteFromBytes("offer_0", png);
    ASSERT_FALSE(sprite.empty());
    EXPECT_EQ(std::filesystem::file_size(sprite), png.size());
    // The same picture at the next start is not written again; a changed one is.
    auto inode = [&sprite] {
        // The inode number tells a file replaced by a new one from a file left in place, which
        // name and size cannot do here.
        struct stat info {};
        return ::stat(sprite.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    auto first = inode();
    EXPECT_EQ(ads->pictures->SpriteFromBytes("offer_0", png), sprite);
    EXPECT_EQ(inode(), first) << "an unchanged picture was rewritten";
    std::vector<std::uint8_t> changed = png;
    // Flipping one bit of the last byte keeps the length and the signature, so only a comparison
    // of contents notices the change.
    changed.back() ^= 1;
    EXPECT_EQ(ads->pictures->SpriteFromBytes("offer_0", changed), sprite);
    EXPECT_EQ(std::filesystem::file_size(sprite), changed.size());
    EXPECT_NE(inode(), first) << "a changed picture is written anew";
    // Nine bytes are more than a PNG signature needs, so length alone is no ground for refusing
    // these.
    EXPECT_EQ(ads->pictures->SpriteFromBytes("offer_1", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}),
              "");
    // The bytes are good here; the name alone, which would climb out of the folder, causes the
    // refusal.
    EXPECT_EQ(ads->pictures->SpriteFromBytes("../offer", png), "");
    EXPECT_EQ(ads->pictures->SpriteFromBytes("offer_2", {}), "");
}

}  // namespace
}  // namespace velmora
