// The grown-up's gate on the shipped scenes, through the real pointer: every way out of the game
// asks first, a wrong answer or the back key lets nothing out, the right answer makes exactly the
// calls the button made before it had a gate, and nothing behind an open gate takes a press.
#include "outreach/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/game_session.h"
#include "app/handler_name.h"
#include "app/selector.h"
#include "autoplay/autoplay.h"
#include "common/const.h"
#include "game/content_run.h"
#include "outreach/advertisement_manager.h"
#include "outreach/behind_parental_gate.h"
#include "platform/core/background_jobs.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "platform/core/ui_input.h"
#include "platform/core/ui_layout.h"

namespace velmora::testing {
namespace {

struct GateRun : ContentRun {
    std::unique_ptr<FrameDriver> driver;

    GateRun() : ContentRun("gate", 11) {
        EXPECT_EQ(session->Start(), "");
        driver = std::make_unique<FrameDriver>(Engine());
        driver->Frames(3);  // the splash's singletons start and survive every load
    }
    velmora::Engine& Engine() { return GetEngine(); }

    void Open(const std::string& scene) {
        Engine().Scenes().LoadScene(scene);
        driver->Frames(3);
        ASSERT_EQ(Engine().ActiveScene().Name(), scene);
    }
    GameObject* At(const std::string& path) {
        GameObject* found = nullptr;
        Engine().VisitLive([&](GameObject& o) {
            if (!found && o.Path() == path) found = &o;
        });
        return found;
    }
    // Runs up to the timeout for the object to be shown; false if it never was.
    bool WaitShown(const std::string& path, float timeout = 20) {
        for (float t = 0; t < timeout; t += 0.1f) {
            if (GameObject* o = At(path); o && o->ActiveInHierarchy()) return true;
            driver->Seconds(0.1f);
        }
        return false;
    }
    Vec2 Centre(const std::string& path) { return ScreenCentre(Engine().MainCamera(), *At(path)); }
    void Tap(Vec2 screen) {
        driver->PointerDownScreen(screen);
        driver->Frames(1);
        driver->PointerUpScreen(screen);
        driver->Frames(1);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(At(path) && At(path)->ActiveInHierarchy()) << path << " is not shown";
        Tap(Centre(path));
    }
    GameObject* Answer(bool correct) {
        GameObject* found = nullptr;
        Engine().VisitLive([&](GameObject& o) {
            auto* a = o.GetComponent<ParentalGateAnswer>();
            if (!found && a && a->correct == correct && o.ActiveInHierarchy()) found = &o;
        });
        return found;
    }
    bool GateOpen() { return ParentalGate::AnyOpen(); }
    // A grown-up: the marked keys, the answer's digits then the tick, through the pointer.
    void AnswerRight() {
        for (int press = 0; press <= ParentalGate::DIGITS && Answer(true); ++press)
            Tap(Centre(Answer(true)->Path()));
    }
    // A child: a digit that is not the answer's first, then the tick.
    void AnswerWrong() {
        GameObject* wrong = nullptr;
        Engine().VisitLive([&](GameObject& o) {
            auto* a = o.GetComponent<ParentalGateAnswer>();
            if (!wrong && a && !a->correct && a->number != ParentalGateAnswer::ENTER &&
                o.ActiveInHierarchy())
                wrong = &o;
        });
        ASSERT_TRUE(wrong);
        Tap(Centre(wrong->Path()));
        Tap(std::string("ParentalGate/Panel/Keypad/Tick"));
    }

    // The calls that reach outside the game, as "service call", since the last Clear.
    std::vector<std::string> WaysOut() {
        std::vector<std::string> out;
        for (const auto& c : session->Recorder().Calls()) {
            std::string service = c["service"], call = c["call"];
            if (service == "application" || service == "android" ||
                (service == "crosspromotion" && call == "showCrossAd"))
                out.push_back(service + " " + call);
        }
        return out;
    }
    void ClearCalls() { session->Recorder().Clear(); }
    // Runs frames until the call has been made, then a second more; the photo share waits for
    // its file, which is written on the background jobs: each frame starts once they are idle,
    // so the file is there the frame after it was asked for, however busy the machine is.
    void RunUntilMade(const std::string& call) {
        for (int frame = 0; frame < 3000; ++frame) {
            std::vector<std::string> made = WaysOut();
            if (std::find(made.begin(), made.end(), call) != made.end()) break;
            SharedBackgroundJobs().WaitIdle();
            driver->Frames(1);
        }
        driver->Seconds(1);
    }
    // What the button does without a gate: its own bindings and listeners, nothing else.
    void RemoveGates() {
        Engine().VisitLive([](GameObject& o) {
            if (auto* b = o.GetComponent<Button>()) b->SetClickGuard(nullptr);
        });
    }
    // The user-interface objects shown, outside the gate and the advertisements' screen.
    std::set<std::string> ShownUi() {
        std::set<std::string> shown;
        Engine().VisitLive([&](GameObject& o) {
            if (o.ActiveInHierarchy() && CanvasOf(o) && o.Path().find("ParentalGate") != 0 &&
                o.Path().find("AdvertisementManager") != 0)
                shown.insert(o.Path());
        });
        return shown;
    }
    // Every shown button outside the gate whose middle is on the screen and not covered by it
    // (the decoration's sliders keep some of their buttons off the screen).
    std::vector<std::string> UncoveredButtons() {
        std::vector<std::string> uncovered;
        std::vector<GameObject*> buttons;
        Engine().VisitLive([&](GameObject& o) {
            if (o.ActiveInHierarchy() && o.GetComponent<Button>() &&
                o.Path().find("ParentalGate") != 0 && o.Path().find("AdvertisementManager") != 0)
                buttons.push_back(&o);
        });
        const Camera& camera = Engine().MainCamera();
        for (GameObject* b : buttons) {
            Vec2 centre = ScreenCentre(camera, *b);
            if (centre.x < 0 || centre.y < 0 || centre.x > camera.ScreenWidth() ||
                centre.y > camera.ScreenHeight())
                continue;
            GameObject* hit = Engine().Ui().HitTest(centre);
            if (!hit || hit->Path().find("ParentalGate/") != 0) uncovered.push_back(b->Path());
        }
        return uncovered;
    }
};

struct WayOut {
    std::string scene;
    std::string button;
    std::string mainCall;  // the call that leaves the game
    std::function<void(GateRun&)> prepare = [](GateRun&) {};
};

void OpenSubMenu(GateRun& run) {
    run.Tap(std::string("Canvas/Menu/MenuButton"));
    run.driver->Seconds(0.3f);
}

// A photo in the gallery's folder, shown in the gallery's preview.
void PreviewAPhoto(GateRun& run) {
    run.Open(Const::PREVIEW_SCENE);
    ASSERT_TRUE(run.WaitShown("Care/Ui/Camera", 5));
    run.Tap(std::string("Care/Ui/Camera"));
    run.driver->Seconds(2);
    run.Open(Const::GALERY_SCENE);
    run.driver->Seconds(1);
    GameObject* photo = nullptr;
    run.Engine().VisitLive([&](GameObject& o) {
        if (!photo && o.Name().rfind("PhotoButton", 0) == 0 && o.ActiveInHierarchy()) photo = &o;
    });
    ASSERT_TRUE(photo) << "no photo in the gallery";
    run.Tap(run.Centre(photo->Path()));
    ASSERT_TRUE(run.WaitShown("Canvas/Preview/Share", 2));
}

std::vector<WayOut> WaysOutOfTheGame() {
    const std::string offer = "crosspromotion showCrossAd", url = "application OpenUrl",
                      share = "android startActivity";
    std::vector<WayOut> ways = {
        {Const::START_SCENE, "Canvas/Menu/MenuMenu/Outreach/Rate", url, OpenSubMenu},
        {Const::START_SCENE, "Canvas/Menu/MenuMenu/Outreach/MoreGames", url, OpenSubMenu},
        {Const::START_SCENE, "Canvas/Menu/MenuMenu/Outreach/Share", share, OpenSubMenu},
        {Const::START_SCENE, "Canvas/Menu/CrossPromo", offer},
        {Const::PREVIEW_SCENE, "Care/Ui/Share", share},
        {Const::PREVIEW_SCENE, "Canvas/Controls/CrossPromo", offer},
        {Const::GALERY_SCENE, "Canvas/Preview/Share", share, PreviewAPhoto},
        {Const::GALERY_SCENE, "Canvas/Controls/CrossPromo", offer},
    };
    for (const std::string* level :
         {&Const::FOOT_WASH, &Const::SMELLY_FOOT, &Const::PEDICURE, &Const::FISH_SPA,
          &Const::ESSENTITAL_OILS, &Const::FOOT_MASSAGE, &Const::FOOT_DECORATION})
        ways.push_back({*level, "Canvas/Controls/CrossPromo", offer});
    return ways;
}

// Brings the scene to where the way out can be pressed (the offer button shows once the
// plug-in's offers have come, within some seconds).
void Reach(GateRun& run, const WayOut& way) {
    if (run.Engine().ActiveScene().Name() != way.scene) run.Open(way.scene);
    way.prepare(run);
    ASSERT_TRUE(run.WaitShown(way.button)) << way.button << " never showed";
    run.driver->Seconds(0.5f);
}

std::vector<std::string> WithoutTheGate(const WayOut& way) {
    GateRun run;
    Reach(run, way);
    run.RemoveGates();
    run.ClearCalls();
    run.Tap(way.button);
    run.RunUntilMade(way.mainCall);
    return run.WaysOut();
}

TEST(ParentalGate, EveryWayOutAsksAndOnlyTheRightAnswerLetsItOut) {
    for (const WayOut& way : WaysOutOfTheGame()) {
        SCOPED_TRACE(way.scene + " " + way.button);
        const std::vector<std::string> before = WithoutTheGate(way);
        ASSERT_EQ(std::count(before.begin(), before.end(), way.mainCall), 1)
            << "without the gate the button does not leave the game as expected";

        GateRun run;
        Reach(run, way);
        const std::set<std::string> shown = run.ShownUi();
        run.ClearCalls();

        run.Tap(way.button);
        EXPECT_TRUE(run.GateOpen()) << "a tap opens the gate";
        EXPECT_EQ(run.UncoveredButtons(), std::vector<std::string>{}) << "the gate covers them";
        run.driver->Seconds(1);
        EXPECT_EQ(run.WaysOut(), std::vector<std::string>{}) << "nothing leaves before the answer";

        run.driver->BackKey();
        run.driver->Seconds(0.5f);
        EXPECT_FALSE(run.GateOpen()) << "the back key closes the gate";
        EXPECT_EQ(run.Engine().ActiveScene().Name(), way.scene) << "and only the gate";
        EXPECT_EQ(run.ShownUi(), shown) << "and only the gate";
        EXPECT_EQ(run.WaysOut(), std::vector<std::string>{});

        run.Tap(way.button);
        ASSERT_TRUE(run.GateOpen());
        run.AnswerWrong();
        EXPECT_FALSE(run.GateOpen()) << "a wrong answer closes the gate";
        run.driver->Seconds(1);
        EXPECT_EQ(run.WaysOut(), std::vector<std::string>{}) << "a wrong answer lets nothing out";
        run.driver->Seconds(ParentalGate::instance->retryDelay);

        run.Tap(way.button);
        ASSERT_TRUE(run.GateOpen());
        run.AnswerRight();
        EXPECT_FALSE(run.GateOpen());
        run.RunUntilMade(way.mainCall);
        // The photo's media registration comes from the photo writer, so its place among the
        // share's calls depends on the machine's load; the calls themselves must be the same.
        std::vector<std::string> after = run.WaysOut();
        std::vector<std::string> expected = before;
        std::sort(after.begin(), after.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected) << "the right answer does what the button did";
    }
}

// Whatever the content adds later: a button bound to a way out, or handed to the cross-promotion,
// sits behind the scene's gate, on every scene of the list.
TEST(ParentalGate, NoSceneHasAWayOutWithoutTheGate) {
    const std::set<std::string> waysOut = {
        "RateMe.OnButton_Rate",      "RateMe.OnButton_MoreApps",
        "RateMe.OnButton_Share",     "Save.ShareImage",
        "GalleryManager.ShareImage", "AdvertisementManager.ShowCrossPromotion"};
    GateRun run;
    int guarded = 0;
    for (int scene = 1; scene < run.Engine().Scenes().SceneCount(); ++scene) {
        run.Open(run.Engine().Scenes().NameOf(scene));
        SCOPED_TRACE(run.Engine().ActiveScene().Name());
        Button* offer = AdvertisementManager::instance->CrossPromoButton();
        VisitAllObjects(run.Engine(), [&](GameObject& o) {
            auto* button = o.GetComponent<Button>();
            if (!button) return;
            bool leaves = button == offer;
            for (const ButtonBinding& b : button->bindings) leaves |= waysOut.count(HandlerName(b));
            if (!leaves) return;
            // An inactive button takes up its guard when it is first shown (Awake runs then).
            EXPECT_TRUE(o.ActiveInHierarchy() ? button->Guarded()
                                              : o.GetComponent<BehindParentalGate>() != nullptr)
                << o.Path() << " leaves the game unasked";
            EXPECT_TRUE(ParentalGate::instance) << o.Path() << " has no gate in its scene";
            ++guarded;
        });
    }
    EXPECT_EQ(guarded, 15) << "the ways out of the shipped scenes";
}

TEST(ParentalGate, CoversEveryButtonAtEveryScreenShape) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1024, 768}, {2520, 1080}}) {
        for (const std::string* scene : {&Const::START_SCENE, &Const::FOOT_WASH}) {
            SCOPED_TRACE(*scene + " at " + std::to_string(w) + "x" + std::to_string(h));
            GateRun run;
            run.Engine().MainCamera().SetScreenSize(w, h);
            run.Open(*scene);
            ParentalGate::Ask([] { ADD_FAILURE() << "the action ran unasked"; });
            run.driver->Frames(1);
            EXPECT_EQ(run.UncoveredButtons(), std::vector<std::string>{});
            // A press on a corner of the screen, where no board is, takes nothing either.
            run.Tap(Vec2{2.0f, static_cast<float>(h) - 2});
            EXPECT_TRUE(run.GateOpen());
        }
    }
}

// The keys a grown-up presses, as the dump marks them one after the other.
std::vector<int> MarkedKeys(ParentalGate& gate) {
    std::vector<int> pressed;
    for (int press = 0; press <= ParentalGate::DIGITS && gate.IsOpen(); ++press) {
        int marked = -1;
        for (const auto& key : gate.Answers)
            if (key->correct) marked = marked == -1 ? key->number : -2;
        if (marked < 0) break;  // none, or more than one
        pressed.push_back(marked);
        gate.OnAnswer(marked);
    }
    return pressed;
}

TEST(ParentalGate, AsksATwoDigitProductInWordsAndMarksItsKeysOneAfterTheOther) {
    GateRun run;
    run.Open(Const::START_SCENE);
    ParentalGate* gate = ParentalGate::instance.Get();
    ASSERT_TRUE(gate);
    const std::map<std::string, int> words = {{"two", 2}, {"three", 3}, {"four", 4},  {"five", 5},
                                              {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::string last;
    for (int i = 0; i < 40; ++i) {
        bool acted = false;
        gate->Open([&] { acted = true; });
        const std::string question = gate->Question->text;
        EXPECT_NE(question, last) << "the same question twice running";
        std::istringstream read(question);
        std::string what, is, a, times, b;
        read >> what >> is >> a >> times >> b;
        b = b.substr(0, b.size() - 1);  // the question mark
        ASSERT_TRUE(words.count(a) && words.count(b)) << question;
        EXPECT_EQ(gate->answer, words.at(a) * words.at(b)) << question;
        EXPECT_GE(gate->answer, 10) << question;
        EXPECT_EQ(MarkedKeys(*gate), (std::vector<int>{gate->answer / 10, gate->answer % 10,
                                                       ParentalGateAnswer::ENTER}))
            << question;
        EXPECT_TRUE(acted) << question;
        EXPECT_FALSE(gate->IsOpen());
        last = question;
    }
    for (const auto& key : gate->Answers) {
        if (key->number != ParentalGateAnswer::ENTER) {
            EXPECT_EQ(key->Label->text, std::to_string(key->number));
        }
    }
}

// A child who cannot answer: a wrong answer, a short one or a third digit all shut the gate,
// and for ten seconds of real time after it the gate asks nothing and takes no key.
TEST(ParentalGate, AWrongAnswerShutsTheGateForTenSeconds) {
    struct Case {
        const char* what;
        std::function<std::vector<int>(int answer)> keys;
    };
    const Case cases[] = {
        {"a wrong answer",
         [](int a) {
             return std::vector<int>{(a / 10 + 1) % 10, a % 10, 10};
         }},
        {"one digit",
         [](int a) {
             return std::vector<int>{a / 10, 10};
         }},
        {"no digit", [](int) { return std::vector<int>{10}; }},
        {"a third digit is not taken",
         [](int a) {
             return std::vector<int>{a / 10, (a % 10 + 1) % 10, a % 10, 10};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateRun run;
        run.Open(Const::START_SCENE);
        ParentalGate* gate = ParentalGate::instance.Get();
        ASSERT_TRUE(gate);
        int acted = 0;
        gate->Open([&] { ++acted; });
        for (int key : c.keys(gate->answer)) gate->OnAnswer(key);
        EXPECT_FALSE(gate->IsOpen());
        EXPECT_EQ(acted, 0);

        run.driver->Seconds(gate->retryDelay - 0.5f);
        gate->Open([&] { ++acted; });
        EXPECT_TRUE(gate->Waiting()) << "within ten seconds the gate only says to wait";
        EXPECT_FALSE(gate->Keypad->ActiveSelf());
        EXPECT_EQ(gate->Question->text, "Please wait a moment, then try again.");
        for (const auto& key : gate->Answers) EXPECT_FALSE(key->correct);
        gate->OnAnswer(ParentalGateAnswer::ENTER);
        gate->OnClose();
        EXPECT_EQ(acted, 0);

        run.driver->Seconds(0.6f);
        gate->Open([&] { ++acted; });
        EXPECT_FALSE(gate->Waiting()) << "after ten seconds it asks again";
        MarkedKeys(*gate);
        EXPECT_EQ(acted, 1);
    }
}

// A child tapping the open gate at random, through the real pointer, on the board and around it:
// each try lasts until the gate closes (a wrong answer, the cross) or 30 taps. The pause after a
// wrong answer is left out here, so that the tries follow each other; the random numbers are
// seeded, so the count is the same on every run.
TEST(ParentalGate, RandomTapsPassFewerThanOneTryInAHundred) {
    GateRun run;
    run.Open(Const::START_SCENE);
    ParentalGate* gate = ParentalGate::instance.Get();
    ASSERT_TRUE(gate);
    gate->retryDelay = 0;
    std::mt19937 random(2027);
    const Camera& camera = run.Engine().MainCamera();
    std::uniform_real_distribution<float> x(camera.ScreenWidth() * 0.15f,
                                            camera.ScreenWidth() * 0.85f);
    std::uniform_real_distribution<float> y(camera.ScreenHeight() * 0.15f,
                                            camera.ScreenHeight() * 0.85f);
    const int tries = 1500;
    int passed = 0, closed = 0;
    for (int t = 0; t < tries; ++t) {
        bool acted = false;
        gate->Open([&] { acted = true; });
        for (int tap = 0; tap < 30 && gate->IsOpen(); ++tap) run.Tap(Vec2{x(random), y(random)});
        closed += !gate->IsOpen();
        passed += acted;
        gate->OnClose();
    }
    RecordProperty("passed", passed);
    RecordProperty("closed", closed);
    EXPECT_LT(passed * 100, tries) << passed << " of " << tries << " random tries passed";
    EXPECT_GT(closed, tries / 2) << "random taps mostly end on a wrong answer or the cross";
}

TEST(ParentalGate, ASceneWithoutAGateKeepsItsWayOutShut) {
    GateRun run;
    run.Open(Const::CHOOSE_LVL);
    bool ran = false;
    ParentalGate::Ask([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(ParentalGate, TheBuiltInPlayerSharesItsPhotoThroughTheGateAndFinishes) {
    GateRun run;
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(run.Engine(), *run.driver, out), 0) << out.str();
    EXPECT_NE(out.str().find("shares it, a grown-up answering the gate"), std::string::npos)
        << out.str();
    run.RunUntilMade("android startActivity");
    const std::vector<std::string> calls = run.WaysOut();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "android startActivity"), 1);
}

TEST(AdAudience, BothNetworksAreToldTheChildAudienceBeforeTheyStart) {
    GateRun run;
    for (const char* network : {"admob", "ironsource"}) {
        SCOPED_TRACE(network);
        std::vector<nlohmann::json> calls = run.session->Recorder().CallsOf(network);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0]["call"], "SetAudience");
        EXPECT_EQ(calls[1]["call"], std::string(network) == "admob" ? "Initialize" : "Init");
        EXPECT_EQ(calls[0]["args"], (nlohmann::json{{"childDirected", true},
                                                    {"underAgeOfConsent", true},
                                                    {"maxAdContentRating", "G"},
                                                    {"personalizedAds", false}}));
    }
}

}  // namespace
}  // namespace velmora::testing
