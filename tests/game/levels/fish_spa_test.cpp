// The fish spa on a small scene built in code: fish added by taps, the bar's clock, the stored
// nail colours and the link effect from the pedicure.
#include <gtest/gtest.h>

#include "game/levels/level_world.h"
#include "levels/fish_spa/fish_count.h"
#include "levels/fish_spa/fish_script.h"
#include "levels/fish_spa/fish_spa_start_up.h"
#include "platform/anim/anim_systems.h"
#include "platform/anim/animator.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

const std::vector<std::string> SWIMS = {"Swim0", "Swim1", "Swim2", "Swim3"};
// The last colour has an alpha of 0.8, so a test can tell whether alpha is applied along with the
// other channels.
const Color PINK{1, 0.45f, 0.67f, 1}, RED{0.93f, 0.23f, 0.3f, 1}, MINT{0.36f, 0.86f, 0.64f, 0.8f};

// An animator with one clip per swimming path, each reached by its own trigger.
void AddSwimmer(GameObject* fish) {
    auto* animator = fish->AddComponent<Animator>();
    // Idle has no trigger, so an animator still on it shows that no swim was ever started.
    animator->clips.push_back({"Idle", 1, true, {}, {}});
    for (const std::string& swim : SWIMS) {
        animator->clips.push_back({swim, 1, true, {}, {}});
        animator->triggers.push_back({swim, swim, ""});
    }
    auto* script = fish->AddComponent<FishScript>();
    // The position in this list is the fish count: entry 0 is for the one present at the start,
    // entry 1 for the first fish added.
    script->TriggerAnim = SWIMS;
}

struct FishSpa : LevelWorld {
    GameObject *food, *tank, *popUp, *endEffect, *firstNail, *otherNail, *later;
    FishCount* count = nullptr;

    explicit FishSpa(int endEffectFlag = 0, const std::string& sceneName = "FishSpaScene") {
        // Must be stored before the scene loads, because the start-up component decides by it
        // whether the link effect stays.
        engine.Prefs().SetInt("Fish_Spa_End_Effect", endEffectFlag);
        RegisterAnimSystems(engine);
        LoadAs(sceneName, [this](Scene& s) { Build(s); });
    }
    void Build(Scene& s) {
        GameObject* canvas = AddTopBarAndNext(s);
        // The button is visible from the start here, so the tests watch whether it is interactable
        // and not whether it is shown.
        next->SetActive(true);
        popUp = s.CreateObject("MoreFish", canvas);

        count = s.CreateObject("Spa")->AddComponent<FishCount>();
        count->Top = top;
        count->Bot = bot;
        count->Next = next;

        GameObject* feet = s.CreateObject("Feet");
        firstNail = Layer(s, "FirstNail", 1, feet);
        otherNail = Layer(s, "SecondNail1", 1, feet);
        endEffect = s.CreateObject("NailPolishEffect");
        tank = s.CreateObject("Fishtank");

        // Templates are not among the scene's root objects, which is why Splashes counts only the
        // copies that taps have made.
        GameObject* fish = s.CreateTemplate("Fish");
        AddSwimmer(fish);
        s.CreateTemplate("Splash");
        s.CreateTemplate("Crumbs");

        food = s.CreateObject("FishFood");
        food->SetLocalPosition({3, -2, 0});
        food->AddComponent<BoxCollider2D>();
        // The food carries the same script as the fish: its copy handles the taps, while the
        // copies made from the template swim and eat.
        AddSwimmer(food);
        auto* script = food->GetComponent<FishScript>();
        script->FishPref.object = fish;
        script->Fishtank = tank;
        script->SplashEffect.object = s.FindTemplate("Splash");
        script->EatingStuffEffect.object = s.FindTemplate("Crumbs");
        script->MoreFishPopUp = popUp;
        // The template needs its own eating effect, as the fish are copied from it and not from
        // the food.
        fish->GetComponent<FishScript>()->EatingStuffEffect.object = s.FindTemplate("Crumbs");

        later = s.CreateObject("Later");
        later->SetActive(false);
        auto* startUp = s.CreateObject("StartUp")->AddComponent<FishSpaStartUp>();
        startUp->Nails = {firstNail, otherNail};
        startUp->NailColors = {PINK, RED, MINT};
        startUp->ToActivate = {later};
        startUp->Timer = 1;
        startUp->EndEffect = endEffect;
    }
    void TapFood() {
        // The same place as the food's position in Build; the two have to change together.
        driver.PointerDownWorld({3, -2});
        driver.Frames(1);
        driver.PointerUpWorld({3, -2});
        // Two frames, so that the new fish can start and its animator can take up the swim.
        driver.Frames(2);
    }
    std::vector<GameObject*> Fish() {
        std::vector<GameObject*> fish;
        // Children come in the order they were added, so the last one is the newest fish. The tank
        // keeps ownership.
        for (auto& f : tank->Children()) fish.push_back(f.get());
        return fish;
    }
    int Splashes() {
        int n = 0;
        for (auto& root : engine.ActiveScene().Roots()) n += root->Name() == "Splash";
        return n;
    }
};

TEST(FishSpa, TapsAddThreeFishEachSwimmingItsOwnWayAndAFourthOnlyHidesThePrompt) {
    FishSpa w;
    EXPECT_EQ(w.food->GetComponent<Animator>()->CurrentClip(), "Swim0") << "present at the start";
    // Drops any sound from the load, so that each tap can be compared with exactly one.
    w.TakeOneShots();
    for (int k = 1; k <= 3; ++k) {
        w.popUp->SetActive(true);
        w.TapFood();
        EXPECT_FALSE(w.popUp->ActiveSelf());
        EXPECT_EQ(w.count->fishCount, k);
        ASSERT_EQ(w.Fish().size(), static_cast<size_t>(k));
        GameObject* fish = w.Fish().back();
        EXPECT_EQ(fish->Position(), w.food->Position()) << "added where the tap was";
        // The first tap gives Swim1, the third Swim3; Swim0 stays with the food.
        EXPECT_EQ(fish->GetComponent<Animator>()->CurrentClip(), SWIMS[k]);
        EXPECT_EQ(w.TakeOneShots(), std::vector<int>{19});
        EXPECT_EQ(w.Splashes(), k);
    }
    // The fourth tap still hides the prompt, but the count, the tank, the splashes and the sounds
    // must stay as they were.
    w.popUp->SetActive(true);
    w.TapFood();
    EXPECT_FALSE(w.popUp->ActiveSelf());
    EXPECT_EQ(w.count->fishCount, 3);
    EXPECT_EQ(w.Fish().size(), 3u);
    EXPECT_TRUE(w.TakeOneShots().empty());
    EXPECT_EQ(w.Splashes(), 3);
}

TEST(FishSpa, AFishWithNoSwimForItsCountStillJoinsTheTank) {
    FishSpa w;
    // The list is shortened on the template, so the fish copied from it have entries 0 and 1 only.
    // The second fish asks for entry 2 and must stay on Idle without failing.
    w.food->GetComponent<FishScript>()->FishPref.object->GetComponent<FishScript>()->TriggerAnim = {
        "Swim0", "Swim1"};
    w.TapFood();
    w.TapFood();
    ASSERT_EQ(w.Fish().size(), 2u);
    EXPECT_EQ(w.Fish()[0]->GetComponent<Animator>()->CurrentClip(), "Swim1");
    EXPECT_EQ(w.Fish()[1]->GetComponent<Animator>()->CurrentClip(), "Idle")
        << "no trigger for count 2";
}

TEST(FishSpa, BarRisesEveryTwoSecondsByTheNumberOfFish) {
    struct Case {
        int fish;
        float step;
    };
    for (Case c : {Case{0, 0.02f}, Case{1, 0.03f}, Case{2, 0.045f}, Case{3, 0.06f}}) {
        FishSpa w;
        // The count is set directly, so the bar's step is tested without taps or fish in the tank.
        w.count->fishCount = c.fish;
        w.bar->SetFillAmount(0.1f);
        // The checks fall at 1.9, 2.1 and 4.1 s, so exactly one step and then two have been made.
        w.driver.Seconds(1.9f);
        EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0.1f) << c.fish << " fish: not before two seconds";
        w.driver.Seconds(0.2f);
        EXPECT_NEAR(w.bar->FillAmount(), 0.1f + c.step, 1e-5f) << c.fish << " fish";
        w.driver.Seconds(2);
        EXPECT_NEAR(w.bar->FillAmount(), 0.1f + 2 * c.step, 1e-5f) << c.fish << " fish";
    }
}

TEST(FishSpa, ALongFrameGivesOneStepAndAPauseStopsTheClock) {
    FishSpa w;
    // 5 s hold two whole periods of 2 s, but one frame may add only one step of 0.02.
    w.engine.RunFrame(5);
    EXPECT_NEAR(w.bar->FillAmount(), 0.02f, 1e-6f);
    w.engine.SetTimeScale(0);
    w.driver.Seconds(5);
    EXPECT_NEAR(w.bar->FillAmount(), 0.02f, 1e-6f);
}

TEST(FishSpa, ReachingTheEndUnlocksTheNextLevelOnlyUpwards) {
    struct Case {
        int stored, expected;  // stored -1: no value yet
    };
    for (Case c : {Case{-1, 5}, Case{0, 5}, Case{4, 5}, Case{5, 5}, Case{7, 7}}) {
        FishSpa w;
        // With -1 the key is left unwritten, and the later read with a default of -1 then matches
        // the stored value either way.
        if (c.stored >= 0) w.engine.Prefs().SetInt("LevelUnloced", c.stored);
        // With no fish the bar goes from 0.9 to 0.92 at 2 s, 0.94 at 4 s and 0.96 at 6 s. Only the
        // third step passes 0.95, and the test ends at 6.1 s.
        w.bar->SetFillAmount(0.9f);
        w.driver.Seconds(2.1f);
        EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", -1), c.stored)
            << "below 0.95 nothing changes";
        EXPECT_FALSE(w.next->GetComponent<Button>()->interactable);
        w.driver.Seconds(4);
        EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), c.expected) << "stored " << c.stored;
        EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
        EXPECT_FALSE(w.top->ActiveSelf());
        EXPECT_FALSE(w.bot->ActiveSelf());
    }
}

TEST(FishSpa, LinkEffectStaysOnlyWhenEnteredFromTheFinishedPedicure) {
    struct Case {
        int flag;
        std::string scene;
        bool kept;
    };
    // The effect is removed only when the flag is 1 and the scene is the fish spa itself; either
    // one alone keeps it.
    for (const Case& c : {Case{0, "FishSpaScene", true}, Case{1, "FishSpaScene", false},
                          Case{1, "FootPreviewScene", true}}) {
        FishSpa w(c.flag, c.scene);
        EXPECT_EQ(w.engine.Find("NailPolishEffect") != nullptr, c.kept)
            << c.scene << " flag " << c.flag;
    }
}

TEST(FishSpaStartUp, AfterItsDelayTheFirstObjectsAppearAndTheLinkEffectIsSpent) {
    FishSpa w;
    EXPECT_FALSE(w.later->ActiveSelf());
    // The delay is 1 s, so the checks at 0.9 and 1.1 s lie on either side. The flag must stay 0
    // until the delay is over and turn to 1 with it.
    w.driver.Seconds(0.9f);
    EXPECT_FALSE(w.later->ActiveSelf());
    EXPECT_EQ(w.engine.Prefs().GetInt("Fish_Spa_End_Effect", -1), 0);
    w.driver.Seconds(0.2f);
    EXPECT_TRUE(w.later->ActiveSelf());
    EXPECT_EQ(w.engine.Prefs().GetInt("Fish_Spa_End_Effect", -1), 1);
}

TEST(FishSpaStartUp, WithNothingListedTheFirstObjectAppears) {
    GameWorld w;
    GameObject *first = nullptr, *listed = nullptr;
    w.Load([&](Scene& s) {
        first = s.CreateObject("First");
        first->SetActive(false);
        // Hidden and never handed to the component, so it must stay hidden when the first object
        // appears.
        listed = s.CreateObject("Listed");
        listed->SetActive(false);
        auto* startUp = s.CreateObject("StartUp")->AddComponent<FishSpaStartUp>();
        startUp->firstToActivate = first;
        startUp->Timer = 0.5f;
    });
    w.driver.Seconds(0.6f);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(listed->ActiveSelf());
}

TEST(FishSpaStartUp, PaintedNailsShowTheirStoredColourAndOthersStayAsAuthored) {
    GameWorld w;
    // The key is the prefix followed by the nail object's name, and the value is an index into
    // NailColors: 2 picks the third colour.
    w.engine.Prefs().SetInt("NailColorFirstNail", 2);
    // An index past the end of the three colours must leave the nail as it was, just like the
    // second nail, which has no stored value.
    w.engine.Prefs().SetInt("NailColorThirdNail", 7);  // no colour of that index in this scene
    GameObject *first = nullptr, *second = nullptr, *third = nullptr;
    w.Load([&](Scene& s) {
        first = Layer(s, "FirstNail", 1);
        second = Layer(s, "SecondNail", 1);
        third = Layer(s, "ThirdNail", 1);
        auto* startUp = s.CreateObject("StartUp")->AddComponent<FishSpaStartUp>();
        startUp->Nails = {first, second, third};
        startUp->NailColors = {PINK, RED, MINT};
    });
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->color, MINT) << "all four channels";
    EXPECT_EQ(second->GetComponent<SpriteRenderer>()->color, Color::White());
    EXPECT_EQ(third->GetComponent<SpriteRenderer>()->color, Color::White());
}

TEST(FishScript, EatingLeavesAnEffectThatSwimsWithTheFish) {
    FishSpa w;
    w.TapFood();
    GameObject* fish = w.Fish()[0];
    // Clears the sound of the tap, so that only the eating sound is left to compare.
    w.TakeOneShots();
    fish->GetComponent<FishScript>()->EatStuff();
    // The effect must be a child of the fish, since that is what makes it move along when the fish
    // is moved below.
    ASSERT_EQ(fish->Children().size(), 1u);
    EXPECT_EQ(fish->Child(0)->Name(), "Crumbs");
    EXPECT_EQ(w.TakeOneShots(), std::vector<int>{12});
    fish->SetPosition({1, 1, 0});
    EXPECT_EQ(fish->Child(0)->Position(), fish->Position());
}

}  // namespace
}  // namespace velmora::testing
