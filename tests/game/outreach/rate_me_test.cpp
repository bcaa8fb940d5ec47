/*
 * Checks the addresses a button press opens, the text it shares and the reminder a scene
 * schedules, by reading back calls kept in a recorder. The fixture builds a scene with one object
 * for a chosen store, and the button tests press a method on it and then look for OpenUrl or
 * startActivity among the records. Records pile up until they are cleared, so a test clears them
 * between two presses unless it wants both results. The reminder test skips that setup and loads a
 * scene of its own twice.
 */
#include "outreach/rate_me.h"

#include "ads_world.h"
#include "outreach/local_notification.h"
#include "platform/core/background_jobs.h"

namespace velmora {
namespace {

class StoreLinks : public ::testing::Test, protected testing::AdsWorld {
  protected:
    RateMe* rate = nullptr;

    // The settings are filled in before the Application is made from them, and the scene is loaded
    // last. The final clear drops what starting up recorded, so a test sees just its own presses.
    // Calling it again replaces rate, so don't keep the old pointer.
    void Make(SelectStore store, const std::string& company = "Velmora Kids Studio") {
        settings.companyName = company;
        settings.identifier = "com.example.feet";
        engine.SetService(std::make_shared<Application>(settings, recorder,
                                                        ApplicationOptions{true, false, "true"}));
        // The store is captured by copy because the scene list keeps this builder after Make has
        // returned.
        engine.Scenes().SetSceneList({{"StartScene", [this, store](Scene& s) {
                                           rate = s.CreateObject("Rate")->AddComponent<RateMe>();
                                           rate->Store = store;
                                           return std::string();
                                       }}});
        engine.Scenes().LoadScene(0);
        driver.Frames(2);
        recorder.Clear();
    }
    // Gives the addresses in the order they were opened, repeats included, since the last clear.
    std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (auto& c : recorder.CallsOf("application"))
            if (c["call"] == "OpenUrl") urls.push_back(c["args"]["url"]);
        return urls;
    }
    // Takes the first activity started, so older records would hide a newer share. With none it
    // gives a null json, on which the lookups in the test yield null and fail the comparison
    // without throwing.
    nlohmann::json SharedIntent() {
        for (auto& c : recorder.CallsOf("android"))
            if (c["call"] == "startActivity") return c["args"]["intent"];
        return {};
    }
};

TEST_F(StoreLinks, RateAndMoreGamesOpenTheSelectedStoresPages) {
    struct Case {
        SelectStore store;
        std::vector<std::string> rate, more;
    };
    const Case cases[] = {
        {SelectStore::Google_Play,
         {"https://play.google.com/store/apps/details?id=com.example.feet"},
         {"https://play.google.com/store/apps/developer?id=Velmora+Kids+Studio"}},
        {SelectStore::Amazon_Store,
         {"https://www.amazon.com/gp/mas/dl/android?p=com.example.feet"},
         {"https://www.amazon.com/gp/mas/dl/android?p=com.example.feet&showAll=1"}},
        {SelectStore::App_Store, {}, {}},
    };
    for (const Case& c : cases) {
        Make(c.store);
        rate->OnButton_Rate();
        EXPECT_EQ(Opened(), c.rate) << static_cast<int>(c.store);
        // Without this the second list would also hold the address opened by the rate button.
        recorder.Clear();
        rate->OnButton_MoreApps();
        EXPECT_EQ(Opened(), c.more) << static_cast<int>(c.store);
    }
}

// The second press starts from a name that may already be joined, so both addresses must come out
// the same.
TEST_F(StoreLinks, ACompanyNameWithBlanksIsJoinedByPlusesAndStaysSoWhenPressedAgain) {
    Make(SelectStore::Google_Play, "Happy Feet Games");
    rate->OnButton_MoreApps();
    rate->OnButton_MoreApps();
    EXPECT_EQ(rate->ChannelName(), "Happy+Feet+Games");
    std::vector<std::string> twice(
        2, "https://play.google.com/store/apps/developer?id=Happy+Feet+Games");
    EXPECT_EQ(Opened(), twice);
}

// For App_Store the share is still sent, with an empty text in place of a link.
TEST_F(StoreLinks, ShareSendsTheProductNameAndTheStoresAppPage) {
    const std::pair<SelectStore, std::string> cases[] = {
        {SelectStore::Google_Play,
         "https://play.google.com/store/apps/details?id=com.example.feet"},
        {SelectStore::Amazon_Store, "https://www.amazon.com/gp/mas/dl/android?p=com.example.feet"},
        {SelectStore::App_Store, ""},
    };
    for (auto& [store, link] : cases) {
        Make(store);
        rate->OnButton_Share();
        nlohmann::json intent = SharedIntent();
        EXPECT_EQ(intent["action"], "android.intent.action.SEND");
        EXPECT_EQ(intent["type"], "text/plain");
        EXPECT_EQ(intent["extras"]["android.intent.extra.SUBJECT"], "Velmora");
        EXPECT_EQ(intent["extras"]["android.intent.extra.TEXT"], link) << static_cast<int>(store);
        EXPECT_TRUE(Opened().empty()) << "sharing opens no address";
    }
}

TEST_F(StoreLinks, TheReminderIsScheduledWithTheScenesTitleAndTextEachTimeItsSceneStarts) {
    engine.Scenes().SetSceneList(
        {{"StartScene", [](Scene& s) {
              auto* n = s.CreateObject("Reminder")->AddComponent<LocalNotification>();
              n->gameName = "Velmora";
              n->descriptionText = "The salon is waiting for you!";
              return std::string();
          }}});
    for (int i = 0; i < 2; ++i) {
        engine.Scenes().LoadScene(0);
        driver.Frames(2);
    }
    auto calls = recorder.CallsOf("notification");
    // Two scene starts with two calls each, a new receiver and then its schedule. It is an assert
    // because the lines below index into the list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0]["call"], "new AlarmReceiver");
    EXPECT_EQ(calls[1]["call"], "setNotificationWithThreeDayRepetition");
    EXPECT_EQ(calls[1]["args"]["title"], "Velmora");
    EXPECT_EQ(calls[1]["args"]["text"], "The salon is waiting for you!");
    EXPECT_TRUE(LocalNotification::instance);
    SharedBackgroundJobs().WaitIdle();  // the schedule is written off the main thread
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "notifications.json"));
}

}  // namespace
}  // namespace velmora
