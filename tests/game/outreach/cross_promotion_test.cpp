/*
 * Follows a cross-promotion button from the moment a screen hands it over until it shows offers in
 * turn and opens the current one. The manager hides the button, drops the screen's listener and
 * waits for the plug-in's offers before it shows the button again. Waits are therefore chosen
 * around the first ask at 5 s and the 3 s turns. HandOver needs a manager, so Start has to come
 * first.
 */
#include "ads_world.h"

namespace velmora {
namespace {

class CrossPromotion : public ::testing::Test, protected testing::AdsWorld {
  protected:
    Ref<Button> button;
    // Counts clicks that reach the screen's own listener; it has to stay 0 once the manager has
    // taken the button over.
    int screenClicks = 0;

    // A screen's cross-promotion button with a handler of its own, handed over as a screen does.
    void HandOver() {
        // The button is built in the active scene, so HandOver follows Load and is repeated after
        // a further scene change.
        GameObject* canvas = engine.ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = engine.ActiveScene().CreateObject("CrossBtn", canvas);
        o->AddComponent<Image>();
        button = o->AddComponent<Button>();
        button->AddListener([this] { ++screenClicks; });
        Manager().SetCrossPromoButton(button.Get());
    }
    bool ButtonShown() { return button->gameObject()->ActiveSelf(); }
};

TEST_F(CrossPromotion, AHandedOverButtonIsHiddenAndClicksOnlyToTheCurrentOffer) {
    Start();
    Load("StartScene");
    HandOver();
    EXPECT_FALSE(ButtonShown());
    // 5 s before the first ask, offers reported 2 s after init: the rotation starts at 5 s.
    driver.Seconds(5.2f);
    // An assertion that stops the test, since the checks after it rely on a current offer.
    ASSERT_EQ(Manager().NumberOfAds(), 3);
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(Manager().CurrentAd().adID, 7001);
    std::string picture = button->gameObject()->GetComponent<Image>()->sprite;
    EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
    button->Click();
    EXPECT_EQ(screenClicks, 0) << "the screen's own listener is gone";
    auto shows = recorder.CallsOf("crosspromotion");
    EXPECT_EQ(shows.back()["call"], "showCrossAd");
    EXPECT_EQ(shows.back()["args"]["offerId"], 7001);
    EXPECT_TRUE(ads->screen.FullScreenShown()) << "the offer screen is in the window";
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.9f);
    driver.Seconds(2);
    EXPECT_EQ(FadeAlpha(), 0) << "the overlay fades after the delayed fade-out";
}

TEST_F(CrossPromotion, TheOffersTakeTurnsOnTheButtonEveryThreeSeconds) {
    Start();
    Load("StartScene");
    HandOver();
    driver.Seconds(5.2f);
    std::vector<std::int64_t> seen;
    // Samples fall 5.2, 8.2, 11.2 and 14.2 s after the hand-over, each a little way into a turn
    // and not on a change. With three offers the fourth sample wraps round to 7001.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(Manager().CurrentAd().adID);
        driver.Seconds(3);
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{7001, 7002, 7003, 7001}));
    EXPECT_EQ(button->gameObject()->LocalScale().x, 1)
        << "each shake ends at the button's own scale";
}

TEST_F(CrossPromotion, ANewScreensButtonIsHiddenUntilTheRotationShowsItAgain) {
    Start();
    Load("StartScene");
    HandOver();
    // By now the rotation is running, so the second button meets a manager that already has offers
    // and must still start hidden.
    driver.Seconds(6);
    Load("FootWashScene");
    HandOver();
    EXPECT_FALSE(ButtonShown());
    // The limit is in frames: 181, one full 3 s turn at 60 frames a second and one more.
    ASSERT_TRUE(driver.Until([this] { return ButtonShown(); }, 3 * 60 + 1));
}

TEST_F(CrossPromotion, ShowCrossPromotionDoesNothingBeforeAnyOfferIsKnown) {
    Start();
    Manager().ShowCrossPromotion();
    EXPECT_EQ(FadeAlpha(), 0);
    for (auto& c : recorder.CallsOf("crosspromotion")) EXPECT_NE(c["call"], "showCrossAd");
    driver.Seconds(5.2f);
    Manager().ShowCrossPromotion();
    // No button was handed over here. The direct call sends -1, where a click on the button sends
    // the offer's own id, such as 7001.
    EXPECT_EQ(recorder.CallsOf("crosspromotion").back()["args"]["offerId"], -1);
}

TEST_F(CrossPromotion, ThePlugInIsAskedOnceASecondUntilItHasOffers) {
    Start();
    driver.Seconds(1);
    auto init = recorder.CallsOf("crosspromotion").front();
    EXPECT_EQ(init["call"], "init");
    EXPECT_EQ(init["args"]["url"], "https://offers.example/a.json");
    EXPECT_EQ(init["args"]["backupUrl"], "https://offers.example/b.json");
    // With Start's 0.6 s this reaches about 6.1 s, past the time of a second ask at 6 s, so asking
    // that went on after the offers arrived would be counted.
    driver.Seconds(4.5f);
    size_t asks = 0;
    for (auto& c : recorder.CallsOf("crosspromotion")) asks += c["call"] == "getSize";
    EXPECT_EQ(asks, 1u) << "offers are reported 2 s after init, so the first ask at 5 s finds them";
}

}  // namespace
}  // namespace velmora
