/*
 * Measures the dark overlay and its caption around an advertisement, and the banner's visibility.
 * The scene decides what a close does: on the level selection the overlay waits for the next
 * scene, elsewhere it fades after a short delay. Tests show an advertisement or call FadeIn,
 * advance the frame driver by set times and compare the two alphas.
 */
#include "ads_world.h"
#include "outreach/advertisement_manager.h"

namespace velmora {
namespace {

class Overlay : public ::testing::Test, protected testing::AdsWorld {
  protected:
    // Frames until the test advertisement has closed by itself.
    void UntilClosed() {
        // Call it only after an advertisement is up, as it returns at once when none is. The limit
        // of 400 frames ends the wait if the close never comes, but a failed ASSERT leaves only
        // this helper and not the calling test.
        ASSERT_TRUE(driver.Until([this] { return Showing().empty(); }, 400));
    }
};

TEST_F(Overlay, OnTheLevelSelectionItStaysAfterTheCloseUntilTheLevelHasLoaded) {
    Start();
    Load("ChooseLevelScene");
    Manager().ShowChooseLevelInterstitial();
    UntilClosed();
    // Longer than the 0.3 s delay and 1.55 s fade used elsewhere, so an overlay that had begun to
    // fade would be gone.
    driver.Seconds(3);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.9f) << "closing on the level selection leaves the overlay up";
    EXPECT_FLOAT_EQ(CaptionAlpha(), 1);
    Load("FootWashScene");
    driver.Seconds(1.6f);
    EXPECT_EQ(FadeAlpha(), 0);
    EXPECT_EQ(CaptionAlpha(), 0);
}

TEST_F(Overlay, ElsewhereItFadesFromPointThreeSecondsAfterTheCloseImageAndCaptionAtTheirOwnPace) {
    Start();
    Load("StartScene");
    Manager().ShowEntranceInterstitial();
    UntilClosed();
    driver.Seconds(0.28f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.9f) << "still waiting out the 0.3 s";
    driver.Seconds(0.55f);  // 0.83 s after the close: 0.53 s into the fades
    // The image should be at 0.9 * (1 - 0.53 / 1.55), about 0.59, and the caption at 0.47. The
    // tolerance absorbs the rounding to whole frames.
    EXPECT_NEAR(FadeAlpha(), 0.9f * (1 - 0.53f / 1.55f), 0.02f);
    EXPECT_NEAR(CaptionAlpha(), 1 - 0.53f, 0.02f);
    // Now 1.05 s into the fades: the caption's 1 s is over, while the image is still near 0.29.
    driver.Seconds(0.52f);
    EXPECT_EQ(CaptionAlpha(), 0) << "the caption is gone after 1 s";
    EXPECT_GT(FadeAlpha(), 0.2f) << "the image takes 1.55 s";
    driver.Seconds(0.56f);
    EXPECT_EQ(FadeAlpha(), 0);
}

TEST_F(Overlay, TheFadesRunInRealTimeWhileTheGameIsPaused) {
    Start();
    Load("StartScene");
    Manager().FadeIn();
    // Scale 0 stops scaled game time, so fades driven by it would never finish.
    engine.SetTimeScale(0);
    Manager().FadeOut();
    driver.Seconds(1.6f);
    EXPECT_EQ(FadeAlpha(), 0);
    EXPECT_EQ(CaptionAlpha(), 0);
}

TEST_F(Overlay, ALoadedSceneOtherThanTheLevelSelectionFadesItAtOnce) {
    Start();
    Load("StartScene");
    Manager().FadeIn();
    Load("ChooseLevelScene");
    driver.Seconds(2);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.9f);
    Load("StartScene");
    driver.Seconds(1.6f);
    EXPECT_EQ(FadeAlpha(), 0);
}

using Banner = Overlay;

// Banner is an alias of the Overlay fixture, which gives these tests a suite name of their own.
TEST_F(Banner, ItIsShownAndHiddenByTheScreensAndNeverBeforeItHasLoaded) {
    Start();
    EXPECT_FALSE(ads->screen.BannerShown()) << "hidden at start-up";
    Manager().ShowAdMobBanner();
    EXPECT_TRUE(ads->screen.BannerShown());
    Manager().HideAdMobBanner();
    Load("FootWashScene");
    driver.Seconds(1);
    EXPECT_FALSE(ads->screen.BannerShown())
        << "choosing a level hid it; nothing in a level shows it";
}

TEST_F(Banner, AFailedBannerStaysEmptyWhateverTheScreensAsk) {
    // With this fill AdMob's loads fail, the banner's among them.
    Start("ironsource");
    Manager().ShowAdMobBanner();
    EXPECT_FALSE(ads->screen.BannerShown());
    EXPECT_TRUE(Manager().Banner()) << "the banner object is made once and kept";
}

}  // namespace
}  // namespace velmora
