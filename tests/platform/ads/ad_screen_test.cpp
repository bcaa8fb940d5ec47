#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

// The back key while a test advertisement covers the game: it closes the advertisement, as the
// Android back button does, and the game's back-key pollers never see it.
class AdScreenBackKey : public testing::AdsFixture {
  protected:
    // Counts the frames in which the poller saw the key; the bool it adds is 0 or 1.
    int gameSawBack = 0;
    GameObject* host = nullptr;

    void SetUp() override {
        // The base set-up goes first, because the lines below already use the engine and ads.
        AdsFixture::SetUp();
        host = engine.ActiveScene().CreateObject("Host");
        ads->screen.Attach(*host);
        // Polls like the game's screens do, once a frame.
        engine.AddLateSystem([this] { gameSawBack += engine.GetInput().GetBackKeyDown(); });
    }
    bool PageUp() { return host->FindChild("TestInterstitial")->ActiveInHierarchy(); }
};

TEST_F(AdScreenBackKey, ClosesAShownInterstitialOfEitherNetworkWithoutReachingTheGame) {
    struct Case {
        const char* network;
        std::function<void()> show;
        std::function<int()> closed;
    };
    int adMobClosed = 0, ironSourceClosed = 0;
    auto adMob = ads->adMob->NewInterstitial("unit-1");
    adMob->OnAdClosed([&](const void*, const AdEventArgs&) { ++adMobClosed; });
    // Both close handlers are registered before either advertisement shows, and each has its own
    // counter, so a close reported by the wrong network would fail the count of 1.
    ads->ironSource->AddInterstitialAdClosedHandler({this, "Closed"}, [&] { ++ironSourceClosed; });
    // Both cases run in the same fixture and gameSawBack is not reset between them, so the check
    // for 0 in the second round covers both presses.
    for (const Case& c : {Case{"admob",
                               [&] {
                                   adMob->LoadAd({});
                                   // Gives the load time to finish before the advertisement is
                                   // shown.
                                   driver.Seconds(0.6f);
                                   adMob->Show();
                               },
                               [&] { return adMobClosed; }},
                          Case{"ironsource",
                               [&] {
                                   ads->ironSource->LoadInterstitial();
                                   driver.Seconds(0.6f);
                                   ads->ironSource->ShowInterstitial();
                               },
                               [&] { return ironSourceClosed; }}}) {
        c.show();
        ASSERT_TRUE(PageUp()) << c.network;
        driver.BackKey();
        driver.Frames(2);
        EXPECT_FALSE(PageUp()) << c.network << ": the back key left the advertisement up";
        EXPECT_EQ(c.closed(), 1) << c.network << ": the network did not report the close";
        EXPECT_EQ(gameSawBack, 0) << c.network << ": the back press reached the game";
    }
}

TEST_F(AdScreenBackKey, ReachesTheGameWhenNoAdvertisementIsUpAndAfterOneClosed) {
    driver.BackKey();
    driver.Frames(1);
    EXPECT_EQ(gameSawBack, 1);

    auto ad = ads->adMob->NewInterstitial("unit-1");
    ad->LoadAd({});
    driver.Seconds(0.6f);
    ad->Show();
    driver.BackKey();
    driver.Frames(1);
    // Still 1, the count from the press before the advertisement: the game must not see the press
    // that closes it.
    EXPECT_EQ(gameSawBack, 1) << "the press that closed the advertisement reached the game";
    driver.BackKey();
    driver.Frames(1);
    EXPECT_EQ(gameSawBack, 2) << "the next press, with the game uncovered, was lost";
}

// On a phone's wide screen and a tablet the test pages still cover the whole view, the banner
// sits on its bottom edge and the close button in its top-right corner.
TEST_F(AdScreenBackKey, PagesCoverTheViewAndTheBannerAndCloseKeepToItsEdges) {
    for (auto [width, height] : {std::pair{2340, 1080}, {1600, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine.MainCamera().SetScreenSize(width, height);
        const Camera& camera = engine.MainCamera();
        // Measured without loading an advertisement, so this checks the layout alone.
        Rect page = ScreenRect(camera, *host->FindChild("TestInterstitial"));
        EXPECT_NEAR(page.x, 0, 1);
        EXPECT_NEAR(page.y, 0, 1);
        EXPECT_NEAR(page.w, width, 1);
        EXPECT_NEAR(page.h, height, 1);
        Rect banner = ScreenRect(camera, *host->FindChild("TestBanner"));
        // Screen y grows downwards, so the banner's top plus its height has to equal the screen's
        // height.
        EXPECT_NEAR(banner.y + banner.h, height, 1);
        Rect close = ScreenRect(camera, *host->FindChild("TestInterstitial")->FindChild("Close"));
        // Dividing by the camera's scale turns screen pixels into reference pixels, so one
        // expected distance holds for both screen sizes.
        float fromRight = (width - (close.x + close.w)) / camera.PixelsPerReferencePixel();
        // 960 - (800 + 110) leaves 50 reference pixels between the button's right edge and the
        // side of the screen.
        EXPECT_NEAR(fromRight, 960 - (800 + 110), 1) << "as far from the corner as in the frame";
    }
}

}  // namespace
}  // namespace velmora
