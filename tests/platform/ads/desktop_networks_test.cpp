/*
 * Drives the simulated AdMob and IronSource networks through loading, showing and closing, and
 * checks their events, what is drawn and the reported state. A test asks for a load, runs frames
 * until the answer has arrived, and then shows the advertisement. Tests that look at drawn objects
 * attach the ad screen to a host first. Where a load has to be refused, the fill is set before the
 * request, because it decides the answer.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

using DesktopNetworks = testing::AdsFixture;

TEST_F(DesktopNetworks, AnInterstitialLoadsAfterTheDelayWhenItsNetworkFills) {
    struct Case {
        const char* fill;
        bool loaded;
    };
    // The advertisement is AdMob's, so a fill of "ironsource" refuses it just as "none" does.
    for (Case c :
         {Case{"all", true}, Case{"admob", true}, Case{"ironsource", false}, Case{"none", false}}) {
        // An empty string means that the fill was accepted; otherwise the returned text is not
        // empty.
        ASSERT_EQ(SetAdFill(engine, c.fill), "");
        auto ad = ads->adMob->NewInterstitial("unit-1");
        ad->LoadAd({});
        // The two waits bracket the answer: nothing at 0.4 s, and decided by 0.6 s.
        driver.Seconds(0.4f);
        EXPECT_FALSE(ad->IsLoaded()) << c.fill << ": answered before the delay";
        driver.Seconds(0.2f);
        EXPECT_EQ(ad->IsLoaded(), c.loaded) << c.fill;
    }
}

TEST_F(DesktopNetworks, AShownInterstitialCoversTheScreenAndClosesByItselfHeadless) {
    GameObject* host = engine.ActiveScene().CreateObject("Host");
    ads->screen.Attach(*host);
    auto ad = ads->adMob->NewInterstitial("unit-1");
    int closed = 0;
    ad->OnAdClosed([&](const void* sender, const AdEventArgs&) {
        EXPECT_EQ(sender, ad.get());
        ++closed;
    });
    ad->LoadAd({});
    driver.Seconds(0.6f);
    ad->Show();
    GameObject* page = host->FindChild("TestInterstitial");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->ActiveInHierarchy());
    EXPECT_EQ(host->FindChild("AdScreen")->GetComponent<Canvas>()->sortingLayer, "Overlay");
    // Together with the next wait this brackets the automatic close: still up at 2.9 s and closed
    // by 3.1 s.
    driver.Seconds(2.9f);
    EXPECT_EQ(closed, 0);
    driver.Seconds(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(page->ActiveInHierarchy());
    // Showing uses the advertisement up, so another load is needed before it can be shown again.
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(DesktopNetworks, TheCloseControlClosesOnceEvenWhenTheTimerEndsLater) {
    GameObject* host = engine.ActiveScene().CreateObject("Host");
    ads->screen.Attach(*host);
    int closed = 0;
    ads->ironSource->AddInterstitialAdClosedHandler({this, "Closed"}, [&] { ++closed; });
    ads->ironSource->LoadInterstitial();
    driver.Seconds(0.6f);
    ASSERT_TRUE(ads->ironSource->IsInterstitialReady());
    ads->ironSource->ShowInterstitial();
    host->FindChild("Close")->GetComponent<Button>()->Click();
    EXPECT_EQ(closed, 0) << "the close is a network event: it arrives at the next drain";
    driver.Frames(1);
    EXPECT_EQ(closed, 1);
    // Four seconds run past the automatic close at about 3 s, which must not report a second time
    // for a page that was closed by hand.
    driver.Seconds(4);
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopNetworks, RepeatingTheClosedRegistrationKeepsOneEntryPerHandler) {
    int first = 0, second = 0;
    // A handler is identified by its owner and name, so six registrations leave two entries. If
    // repeats were added instead, one close would raise each counter to 3.
    for (int i = 0; i < 3; ++i) {
        ads->ironSource->AddInterstitialAdClosedHandler({this, "First"}, [&] { ++first; });
        ads->ironSource->AddInterstitialAdClosedHandler({this, "Second"}, [&] { ++second; });
    }
    EXPECT_EQ(ads->ironSource->ClosedHandlerCount(), 2u);
    ads->ironSource->LoadInterstitial();
    driver.Seconds(0.6f);
    ads->ironSource->ShowInterstitial();
    driver.Seconds(3.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(DesktopNetworks, TheBannerIsDrawnOnlyWhileLoadedAndShown) {
    GameObject* host = engine.ActiveScene().CreateObject("Host");
    ads->screen.Attach(*host);
    auto banner = ads->adMob->NewBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
    int loaded = 0;
    banner->OnAdLoaded([&](const void*, const AdEventArgs&) { ++loaded; });
    banner->LoadAd({});
    // Hiding before the answer arrives must survive the load: the loaded event still comes, but
    // nothing is drawn until Show.
    banner->Hide();
    driver.Seconds(0.6f);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(ads->screen.BannerShown());
    banner->Show();
    EXPECT_TRUE(ads->screen.BannerShown());
    EXPECT_LT(host->FindChild("TestBanner")->LocalPosition().y, -400)
        << "at the bottom of the screen";
    banner->Hide();
    EXPECT_FALSE(ads->screen.BannerShown());
}

TEST_F(DesktopNetworks, ABannerThatFailedStaysUndrawnWhenShown) {
    // Only IronSource fills under this plan, so the AdMob banner's request is refused.
    SetAdFill(engine, "ironsource");
    auto banner = ads->adMob->NewBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
    std::string failure;
    banner->OnAdFailedToLoad([&](const void*, const AdEventArgs& e) { failure = e.message; });
    banner->LoadAd({});
    driver.Seconds(0.6f);
    banner->Show();
    EXPECT_EQ(failure, "no fill");
    EXPECT_FALSE(ads->screen.BannerShown());
}

TEST_F(DesktopNetworks, ASequenceCountsEachNetworksLoadsAndTheDumpShowsTheState) {
    // Each network counts its own loads. AdMob's first takes "none" and its second takes "all",
    // while IronSource's first starts again at "none". With one shared count it would be the third
    // load and would fill.
    ASSERT_EQ(SetAdFill(engine, "none/all"), "");
    auto first = ads->adMob->NewInterstitial("a");
    auto second = ads->adMob->NewInterstitial("b");
    first->LoadAd({});
    second->LoadAd({});
    ads->ironSource->LoadInterstitial();
    driver.Seconds(0.6f);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_FALSE(ads->ironSource->IsInterstitialReady())
        << "IronSource's first load takes the first step";
    nlohmann::json state = AdsState(engine);
    EXPECT_EQ(state["fill"], "none/all");
    EXPECT_EQ(state["admob"]["interstitials"][0]["state"], "failed");
    EXPECT_EQ(state["admob"]["interstitials"][1]["state"], "loaded");
    EXPECT_EQ(state["ironsource"]["interstitial"], "failed");
    EXPECT_EQ(Count("admob", "Interstitial.LoadAd"), 2u);
    // A refused text returns a message and must leave the earlier plan in force, which the next
    // line confirms.
    EXPECT_NE(SetAdFill(engine, "maybe"), "");
    EXPECT_EQ(AdsState(engine)["fill"], "none/all") << "a wrong fill changes nothing";
}

TEST(DesktopAdsMissing, SetAdFillSaysThatNoNetworkIsInstalled) {
    // This engine never had the advertising installed, so setting a fill must give a message and
    // the state must be empty rather than fail.
    Engine engine;
    EXPECT_NE(SetAdFill(engine, "all"), "");
    EXPECT_TRUE(AdsState(engine).empty());
}

}  // namespace
}  // namespace velmora
