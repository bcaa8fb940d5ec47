// The grown-up's gate on the shipped scenes, through the real pointer: every way out of the game
// asks first, a wrong answer or the back key lets nothing out, the right answer makes exactly the
// calls the button made before it had a gate, and nothing behind an open gate takes a press.
#include "outreach/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

        ASSERT_TRUE(run.Answer(false));
        run.Tap(run.Centre(run.Answer(false)->Path()));
        EXPECT_FALSE(run.GateOpen()) << "a wrong answer closes the gate";
        run.driver->Seconds(1);
        EXPECT_EQ(run.WaysOut(), std::vector<std::string>{}) << "a wrong answer lets nothing out";

        run.Tap(way.button);
        ASSERT_TRUE(run.GateOpen());
        run.driver->BackKey();
        run.driver->Seconds(0.5f);
        EXPECT_FALSE(run.GateOpen()) << "the back key closes the gate";
        EXPECT_EQ(run.Engine().ActiveScene().Name(), way.scene) << "and only the gate";
        EXPECT_EQ(run.ShownUi(), shown) << "and only the gate";
        EXPECT_EQ(run.WaysOut(), std::vector<std::string>{});

        run.Tap(way.button);
        ASSERT_TRUE(run.GateOpen());
        run.Tap(run.Centre(run.Answer(true)->Path()));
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

TEST(ParentalGate, AsksAnotherQuestionEachTimeWithOneRightAnswer) {
    GateRun run;
    run.Open(Const::START_SCENE);
    ParentalGate* gate = ParentalGate::instance.Get();
    ASSERT_TRUE(gate);
    std::string last;
    for (int i = 0; i < 40; ++i) {
        gate->Open([] {});
        std::string question = gate->Question->text;
        EXPECT_NE(question, last) << "the same question twice running";
        EXPECT_EQ(question.rfind("Tap ", 0), 0u) << question;
        int right = 0;
        std::set<int> numbers;
        for (const auto& answer : gate->Answers) {
            right += answer->correct;
            numbers.insert(answer->number);
            EXPECT_EQ(answer->Label->text, std::to_string(answer->number));
        }
        EXPECT_EQ(right, 1) << question;
        EXPECT_EQ(numbers.size(), gate->Answers.size()) << question << ": answers repeat";
        last = question;
        gate->OnClose();
    }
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
