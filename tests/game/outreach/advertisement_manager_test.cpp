/*
 * Runs the advertising manager against simulated networks and checks which one answers each
 * placement, what the overlay does meanwhile and when a used or failed slot is requested again. A
 * test first calls Start with the fill it wants, since that builds the manager in the splash scene
 * and gives the first loads time to answer, and those that show advertisements then move to the
 * start menu. After a placement is called, the state of the networks tells what is up, and
 * CloseAndSettle lets it close and the overlay fade before the next step. The recorder's log of
 * calls serves where order or number matters.
 */
#include "outreach/advertisement_manager.h"

#include "ads_world.h"

namespace velmora {
namespace {

using Placement = AdvertisementManager::Placement;

// The test framework makes a new fixture for each test, so each gets its own engine, recorder and
// data folder, and uses the world's members by their bare names.
class Placements : public ::testing::Test, protected testing::AdsWorld {};

TEST_F(Placements, StartUpInitialisesBothNetworksAndRequestsEverySlotInOrder) {
    Start();
    std::vector<std::string> calls;
    // Reduces the log to one line per network call, the name followed by whichever identifier it
    // carries: Init with an appKey of iron-key becomes "Init iron-key". Calls to other services
    // are left out.
    for (auto& c : recorder.Calls())
        if (c["service"] == "admob" || c["service"] == "ironsource") {
            std::string call = c["call"];
            if (c["args"].contains("adUnitId"))
                call += " " + c["args"]["adUnitId"].get<std::string>();
            if (c["args"].contains("appId")) call += " " + c["args"]["appId"].get<std::string>();
            if (c["args"].contains("appKey")) call += " " + c["args"]["appKey"].get<std::string>();
            calls.push_back(call);
        }
    // The whole list is compared, so an extra, missing or moved call fails. Each network is told
    // the audience before it starts, the banner is hidden straight after its request, and its
    // answer comes last, after both networks' requests.
    std::vector<std::string> expected{"SetAudience",
                                      "Initialize app-id",
                                      "NewInterstitial unit-1",
                                      "Interstitial.LoadAd unit-1",
                                      "Interstitial.OnAdClosed unit-1",
                                      "NewInterstitial unit-2",
                                      "Interstitial.LoadAd unit-2",
                                      "Interstitial.OnAdClosed unit-2",
                                      "NewInterstitial unit-3",
                                      "Interstitial.LoadAd unit-3",
                                      "Interstitial.OnAdClosed unit-3",
                                      "NewBanner banner-id",
                                      "Banner.LoadAd banner-id",
                                      "Banner.Hide banner-id",
                                      "Banner.OnAdLoaded banner-id",
                                      "Banner.OnAdFailedToLoad banner-id",
                                      "SetAudience",
                                      "Init iron-key",
                                      "LoadInterstitial",
                                      "AddInterstitialAdClosedHandler",
                                      "BannerLoaded banner-id"};
    EXPECT_EQ(calls, expected);
    // Everything filled, yet loading alone must show nothing: the overlay stays clear and the
    // banner hidden.
    EXPECT_EQ(FadeAlpha(), 0);
    EXPECT_EQ(CaptionAlpha(), 0);
    EXPECT_FALSE(ads->screen.BannerShown());
    EXPECT_TRUE(Manager().gameObject()->FindChild("AdScreen"))
        << "the test advertisements draw under the manager";
}

TEST_F(Placements, EachPlacementTriesItsSlotThenIronSourceAndTheExitOnlyIronSource) {
    struct Case {
        const char* fill;
        void (AdvertisementManager::*placement)();
        const char* shown;
    };
    // The fill names the networks that have something to show, and an empty last column means
    // nothing appears. With "ironsource" the choose-level slot stays empty and IronSource steps
    // in; with "admob" the exit shows nothing although AdMob has filled, because it does not ask
    // AdMob.
    const Case cases[] = {
        {"all", &AdvertisementManager::ShowEntranceInterstitial, "admob unit-1"},
        {"all", &AdvertisementManager::ShowChooseLevelInterstitial, "admob unit-2"},
        {"all", &AdvertisementManager::ShowLeavingGalleryInterstitial, "admob unit-3"},
        {"all", &AdvertisementManager::ShowExitInterstitial, "ironsource"},
        {"ironsource", &AdvertisementManager::ShowEntranceInterstitial, "ironsource"},
        {"ironsource", &AdvertisementManager::ShowChooseLevelInterstitial, "ironsource"},
        {"ironsource", &AdvertisementManager::ShowLeavingGalleryInterstitial, "ironsource"},
        {"admob", &AdvertisementManager::ShowExitInterstitial, ""},
        {"none", &AdvertisementManager::ShowEntranceInterstitial, ""},
    };
    for (const Case& c : cases) {
        // A world per case, because the fill is set before the first loads and a shown
        // advertisement changes what is loaded. The fixture's own world is not started here.
        testing::AdsWorld w;
        w.Start(c.fill);
        w.Load("StartScene");
        (w.Manager().*c.placement)();
        EXPECT_EQ(w.Showing(), c.shown) << c.fill;
        // Looks at the first character of the expected name: "" starts with the terminating zero,
        // which is false, so the overlay must stay at 0 instead of 0.9.
        EXPECT_FLOAT_EQ(w.FadeAlpha(), *c.shown ? 0.9f : 0.0f)
            << c.fill << ": no fill means no overlay";
        EXPECT_FLOAT_EQ(w.CaptionAlpha(), *c.shown ? 1.0f : 0.0f) << c.fill;
        w.CloseAndSettle();
        EXPECT_EQ(w.Showing(), "");
        EXPECT_EQ(w.FadeAlpha(), 0) << c.fill;
    }
}

TEST_F(Placements, AfterAnIronSourceCloseNothingShowsUntilTheReplacementHasLoaded) {
    Start("ironsource");
    Load("StartScene");
    Manager().ShowEntranceInterstitial();
    // Just past the close, yet within the replacement's loading time; a margin longer than
    // LOAD_SECONDS would find the next advertisement ready and the check below would fail. AdMob
    // has no fill here, so it cannot step in.
    driver.Seconds(SimulatedNetwork::AUTO_CLOSE_SECONDS + 0.05f);
    ASSERT_EQ(Showing(), "");
    Manager().ShowEntranceInterstitial();
    EXPECT_EQ(Showing(), "") << "the replacement requested at the close has not loaded yet";
    driver.Seconds(SimulatedNetwork::LOAD_SECONDS + 0.05f);
    Manager().ShowEntranceInterstitial();
    EXPECT_EQ(Showing(), "ironsource");
    // By now the placement has been called three times and two advertisements have been shown. A
    // handler added at each showing would make this 2, and each close would then be handled twice.
    EXPECT_EQ(ads->ironSource->ClosedHandlerCount(), 1u)
        << "the closed handler is registered once however often";
}

TEST_F(Placements, ASlotThatFailedToLoadFallsBackToIronSourceForTheRestOfTheRun) {
    Start("ironsource/all");  // AdMob's first load, slot 1, fails; every later load fills
    Load("StartScene");
    // The second round is the real check: later AdMob loads fill, so a slot requested again after
    // the first round would show unit-1 here.
    for (int round = 0; round < 2; ++round) {
        Manager().ShowEntranceInterstitial();
        EXPECT_EQ(Showing(), "ironsource") << "round " << round;
        CloseAndSettle();
    }
    // Unit-2 was loaded after the failed one and filled, so the failure stays with its own slot
    // and does not turn AdMob off.
    Manager().ShowChooseLevelInterstitial();
    EXPECT_EQ(Showing(), "admob unit-2");
    CloseAndSettle();
    EXPECT_FALSE(Manager().AdMobInterstitialOf(Placement::Entrance)->IsLoaded());
}

TEST_F(Placements, AClosedSlotIsDestroyedAndRequestedAgainForTheSameUnit) {
    Start();
    Load("StartScene");
    // Kept to compare with what the slot holds after the close, which must be a different object
    // that has already loaded.
    auto first = Manager().AdMobInterstitialOf(Placement::LeavingGallery);
    Manager().ShowLeavingGalleryInterstitial();
    CloseAndSettle();
    ASSERT_NE(Manager().AdMobInterstitialOf(Placement::LeavingGallery), first);
    EXPECT_TRUE(Manager().AdMobInterstitialOf(Placement::LeavingGallery)->IsLoaded());
    size_t destroyed = 0, made = 0;
    // Destroy calls are counted for all units, so 1 also means the other two slots were left
    // alone. Unit-3 is made twice, once at start-up and once after its close.
    for (auto& c : recorder.CallsOf("admob")) {
        destroyed += c["call"] == "Interstitial.Destroy";
        made += c["call"] == "NewInterstitial" && c["args"]["adUnitId"] == "unit-3";
    }
    EXPECT_EQ(destroyed, 1u);
    EXPECT_EQ(made, 2u);
}

}  // namespace
}  // namespace velmora
