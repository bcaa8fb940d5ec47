// The pedicure's six stages before the polish, on small scenes built in code: each stage works
// through its ten spots, moves the bar to its target and hands over to the next tool.
#include <gtest/gtest.h>

#include <functional>

#include "level_world.h"
#include "levels/pedicure/disable_anim_chi.h"
#include "levels/pedicure/nail_cut.h"
#include "levels/pedicure/nail_file.h"
#include "levels/pedicure/spot_cleaner.h"
#include "platform/anim/animator.h"
#include "platform/core/sprite_renderer.h"

namespace velmora::testing {
namespace {

// Runs the stages before the polish on scenes built in code. Stage records describe five of them
// by their tool, spots, sign of a finished spot and bar target, and StageWorld sets each up the
// same way; the scissors have their own world because a cut passes through an animation. SpotAt
// puts spots 1 apart, the first ten from x = -4.5 to 4.5, and a test moves the tool onto them.
// After the tenth spot the bar climbs to its target, then the next tool is offered and the old one
// goes.
Vec3 SpotAt(int i) { return {-4.5f + i, 3, 0}; }

// One stage: how its tool is made and how its spots are made and seen finished.
struct Stage {
    const char* name;
    std::function<void(GameObject& tool, GameObject* next, Image* bar)> equip;
    std::function<GameObject*(Scene&, int)> spot;
    // It takes a Ref because the slide cleaner destroys its spot, and the reference then tests as
    // null.
    std::function<bool(const Ref<GameObject>&)> finished;
    float target;
    bool retiresHolder;  // the whole tool (the behaviour's parent) leaves, not the behaviour's
                         // object
};

GameObject* Overlay(Scene& s, int i, const char* tag, float alpha) {
    GameObject* o = Layer(s, "Overlay", alpha);
    o->SetTag(tag);
    o->SetLocalPosition(SpotAt(i));
    o->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
    return o;
}

bool ColliderOff(const Ref<GameObject>& spot) {
    return !spot->GetComponent<BoxCollider2D>()->Enabled();
}
bool Inactive(const Ref<GameObject>& spot) { return !spot->ActiveSelf(); }

// At 0.1 a step, filing from 0.3 to 0.8 takes about five physics steps, far fewer than the limit
// WorkAll sets for a spot.
const Stage FILE_1{"first file",
                   [](GameObject& tool, GameObject* next, Image* bar) {
                       auto* b = tool.AddComponent<TurpijaTrigger>();
                       b->cleaningSpeed = 0.1f;
                       b->NextTool = next;
                       b->NextLvlImg = bar;
                   },
                   [](Scene& s, int i) { return Overlay(s, i, "NailFileNails", 0.3f); },
                   ColliderOff,
                   0.3f,
                   false};
const Stage FILE_2{"second file",
                   [](GameObject& tool, GameObject* next, Image* bar) {
                       auto* b = tool.AddComponent<Turpija1Trigger>();
                       b->cleaningSpeed = 0.1f;
                       b->NextTool = next;
                       b->NextLvlImg = bar;
                   },
                   [](Scene& s, int i) { return Overlay(s, i, "NailFile1Nails", 0.3f); },
                   ColliderOff,
                   0.45f,
                   false};
// This tool knows its spots by object name, and a finished spot is gone from the scene rather than
// switched off.
const Stage SLIDE{"slide cleaner",
                  [](GameObject& tool, GameObject* next, Image* bar) {
                      auto* b = tool.AddComponent<SlideCleaner>();
                      b->NextTool = next;
                      b->NextLvlImg = bar;
                  },
                  [](Scene& s, int i) {
                      GameObject* o = Overlay(s, i, "", 1);
                      o->SetName("ExtraSkin1");
                      return o;
                  },
                  [](const Ref<GameObject>& spot) { return !spot; },
                  0.5f,
                  true};
// The skin is a child of the cuticle, whose renderer starts disabled; finishing hides the skin and
// shows the cuticle, so both are checked.
const Stage REMOVER{"skin remover",
                    [](GameObject& tool, GameObject* next, Image* bar) {
                        auto* b = tool.AddComponent<RemoveExtraSkin>();
                        b->NextTool = next;
                        b->NextLvlImg = bar;
                    },
                    [](Scene& s, int i) {
                        GameObject* under = Layer(s, "Cuticle", 1);
                        under->GetComponent<SpriteRenderer>()->SetEnabled(false);
                        under->SetLocalPosition(SpotAt(i));
                        GameObject* o = Box(s, "ExtraSkin", {0, 0, 0}, 0.4f, true, under);
                        return o;
                    },
                    [](const Ref<GameObject>& spot) {
                        return !spot->ActiveSelf() &&
                               spot->Parent()->GetComponent<SpriteRenderer>()->Enabled();
                    },
                    0.6f,
                    true};
const Stage TWEEZERS{"tweezers",
                     [](GameObject& tool, GameObject* next, Image* bar) {
                         auto* b = tool.AddComponent<TweesersCol>();
                         b->cleaningSpeed = 0.2f;
                         b->NextTool = next;
                         b->NextLvlImg = bar;
                     },
                     [](Scene& s, int i) { return Overlay(s, i, "Wound", 1); },
                     Inactive,
                     0.75f,
                     true};

struct StageWorld : LevelWorld {
    GameObject *holder, *tool, *nextTool, *nextTip;
    std::vector<Ref<GameObject>> spots;

    // The bar's fill is set while the scene is being built, so the stage starts from it. A
    // spotCount above ten leaves spots that WorkAll does not visit, while a smaller one would make
    // WorkAll index past the end of spots.
    StageWorld(const Stage& stage, float barAt, int spotCount = 10) {
        LoadAs("PedicureScene", [&](Scene& s) {
            AddBarAndNext(s, false);
            bar->SetFillAmount(barAt);
            nextTool = HintedTool(s, "NextTool", {4, -4, 0}, false);
            nextTip = Box(s, "Tip", {0, 0.5f, 0}, 0.2f, false, nextTool);
            holder = s.CreateObject("Holder");
            holder->SetLocalPosition({-4, -4, 0});
            // The tool sits under a holder so that a test can see which of the two was
            // deactivated: the files retire the tool itself, the other stages its parent.
            tool = Box(s, "Tool", {0, 0, 0}, 0.3f, true, holder);
            stage.equip(*tool, nextTool, bar);
            for (int i = 0; i < spotCount; ++i) spots.push_back(stage.spot(s, i));
        });
    }
    // Works the spots in order, one at a time, and gives up at the first that is not finished
    // within the limit. Only the first ten are visited.
    bool WorkAll(const Stage& stage) {
        for (int i = 0; i < 10; ++i)
            if (!Hold(
                    tool, SpotAt(i), [&] { return stage.finished(spots[i]); }, 120))
                return false;
        return true;
    }
};

TEST(PedicureStages, EachStageFinishesTenSpotsThenHandsOverAtItsTarget) {
    for (const Stage* stage : {&FILE_1, &FILE_2, &SLIDE, &REMOVER, &TWEEZERS}) {
        StageWorld w(*stage, 0);
        ASSERT_TRUE(w.WorkAll(*stage)) << stage->name;
        // The bar starts at 0 and gains 0.02 a frame, so the highest target, 0.75, takes 38 frames
        // and fits into the 60 allowed here.
        ASSERT_TRUE(
            w.driver.Until([&] { return w.Offered(w.nextTool) && w.Pulsing(w.nextTool); }, 60))
            << stage->name;
        EXPECT_GE(w.bar->FillAmount(), stage->target) << stage->name;
        // The last 0.02 step may carry the bar past the target by less than one step, so 0.3 ends
        // between 0.3 and 0.32; the extra 0.0001 absorbs float rounding.
        EXPECT_LT(w.bar->FillAmount(), stage->target + 0.0201f) << stage->name;
        GameObject* retired = stage->retiresHolder ? w.holder : w.tool;
        EXPECT_FALSE(retired->ActiveSelf()) << stage->name;
        EXPECT_EQ(w.Offered(w.nextTip), stage == &TWEEZERS)
            << stage->name << ": only the tweezers open the tip";
    }
}

// With the bar at 0.9, above the first file's 0.3, finishing all ten spots neither moves it nor
// retires the tool, so the next stage does not begin.
TEST(PedicureStages, StageWhoseTargetIsBelowTheBarNeverHandsOver) {
    StageWorld w(FILE_1, 0.9f);
    ASSERT_TRUE(w.WorkAll(FILE_1));
    w.driver.Frames(30);
    EXPECT_FALSE(w.Offered(w.nextTool));
    EXPECT_TRUE(w.tool->ActiveSelf());
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0.9f);
}

// Filing ends when alpha reaches 0.8, and the overlay then takes its final colour with alpha 1:
// grey 0.9 from the first file, white from the second.
TEST(PedicureStages, FilesColourTheirOverlaysAndSoundOncePerNail) {
    for (auto [stage, filed] :
         {std::pair{&FILE_1, Color{0.9f, 0.9f, 0.9f, 1}}, {&FILE_2, Color::White(1)}}) {
        StageWorld w(*stage, 0);
        GameObject* nail = w.spots[0].Get();
        // 0.55 + 0.25 lands exactly on 0.8, which counts as filed.
        nail->GetComponent<SpriteRenderer>()->color.a = 0.8f - 0.25f;
        if (auto* first = w.tool->GetComponent<TurpijaTrigger>()) first->cleaningSpeed = 0.25f;
        if (auto* second = w.tool->GetComponent<Turpija1Trigger>()) second->cleaningSpeed = 0.25f;
        ASSERT_TRUE(w.Hold(
            w.tool, SpotAt(0), [&] { return ColliderOff(nail); }, 30));
        EXPECT_EQ(nail->GetComponent<SpriteRenderer>()->color, filed);
        EXPECT_EQ(w.TakeOneShots(), std::vector<int>{15});
        EXPECT_TRUE(w.Sound().canPlaySound);
        // Two steps on the next nail (0.3, 0.55, 0.8): still one sound.
        ASSERT_TRUE(w.Hold(
            w.tool, SpotAt(1), [&] { return ColliderOff(w.spots[1]); }, 30));
        EXPECT_EQ(w.TakeOneShots(), std::vector<int>{15});
    }
}

TEST(PedicureStages, SpotsOfAnotherNameOrTagAreIgnored) {
    for (const Stage* stage : {&FILE_1, &FILE_2, &SLIDE, &REMOVER, &TWEEZERS}) {
        StageWorld w(*stage, 0);
        GameObject* stranger = w.spots[0].Get();
        // Both name and tag are changed because some tools go by one and some by the other.
        stranger->SetName("Stranger");
        stranger->SetTag("Untagged");
        w.Touch(w.tool, SpotAt(0), 10);
        EXPECT_TRUE(stranger->ActiveSelf()) << stage->name;
        EXPECT_FALSE(ColliderOff(stranger)) << stage->name;
        EXPECT_TRUE(w.TakeOneShots().empty()) << stage->name;
    }
}

TEST(PedicureStages, TweezersLoopTheirSoundWhilePluckingAndStopWhenLifted) {
    StageWorld w(TWEEZERS, 0);
    // The slow speed keeps the mark unfinished over the six frames, so the loop is still running
    // when it is checked.
    w.tool->GetComponent<TweesersCol>()->cleaningSpeed = 0.05f;
    w.tool->SetPosition(SpotAt(0));
    w.driver.Frames(6);
    EXPECT_EQ(w.EffectClip(), "audio/effect_14.wav");
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    EXPECT_FALSE(w.Sound().canPlaySound);
    w.tool->SetPosition({-4, -4, 0});
    w.driver.Frames(3);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
    EXPECT_TRUE(w.Sound().canPlaySound);
}

TEST(PedicureStages, TweezersOnAnEleventhMarkStartAFurtherRoutineEveryStep) {
    StageWorld w(TWEEZERS, 0, 11);
    // Slow plucking keeps the eleventh mark in place while the bar is measured.
    w.tool->GetComponent<TweesersCol>()->cleaningSpeed = 0.01f;
    ASSERT_TRUE(w.WorkAll(TWEEZERS));
    // Ten are plucked: one routine moves the bar by 0.02 a frame.
    float before = w.bar->FillAmount();
    w.driver.Frames(1);
    EXPECT_NEAR(w.bar->FillAmount() - before, 0.02f, 1e-4f);
    // Every physics step on the eleventh mark starts one more.
    w.tool->SetPosition(SpotAt(10));
    w.driver.Frames(6);
    before = w.bar->FillAmount();
    w.driver.Frames(1);
    // One routine adds 0.02 a frame, so a rise above 0.05 needs at least three running at once.
    EXPECT_GT(w.bar->FillAmount() - before, 0.05f);
}

// The scissors and the cutting animations.
struct Cutting : LevelWorld {
    // TIPS, TRIGGERS, tips and pieces are parallel: index i means the same toe in each, so "n11"
    // at index 5 goes with "First_1NailcCut". Reordering one list alone breaks the tests.
    static constexpr const char* TIPS[] = {"n1",  "n2",  "n3",  "n4",  "n5",
                                           "n11", "n21", "n31", "n41", "n51"};
    // The uneven spelling is significant, since a pending trigger is compared by its exact name.
    static constexpr const char* TRIGGERS[] = {
        "FirstNailCut",    "SecondNailCut",   "ThirdNailCut",    "FourthNailCut",
        "FifthNailCut",    "First_1NailcCut", "Second_1NailCut", "Third_1NailCut",
        "Fourth_1NailCut", "Fifth_1NailCut"};
    NailCut* cut = nullptr;
    DisableAnimChi* events = nullptr;
    Animator* animator = nullptr;
    GameObject *scissors, *file;
    std::vector<GameObject*> tips, pieces;

    Cutting() {
        LoadAs("PedicureScene", [&](Scene& s) {
            AddBarAndNext(s, false);
            file = HintedTool(s, "File", {4, -4, 0}, false);
            scissors = HintedTool(s, "Scissors", {-4, -4, 0}, true);
            scissors->AddComponent<SpriteRenderer>();
            GameObject* cutter = s.CreateObject("NailCutting");
            animator = cutter->AddComponent<Animator>();
            animator->clips.push_back({"Cut", 1});
            // All ten triggers share one clip that is given no events, so the tests call DestoryIt
            // and ActivateScissors themselves at the moment they choose.
            for (const char* trigger : TRIGGERS) animator->triggers.push_back({trigger, "Cut", ""});
            events = cutter->AddComponent<DisableAnimChi>();
            events->Scissors = scissors;
            for (int i = 0; i < 10; ++i) {
                tips.push_back(Box(s, TIPS[i], SpotAt(i), 0.4f, true));
                pieces.push_back(Layer(s, "Piece", 1));
                events->Nails.push_back(pieces.back());
            }
            cut = scissors->AddComponent<NailCut>();
            cut->NailAnimator = cutter;
            cut->ActivateNext = file;
            cut->NextLvlImg = bar;
        });
    }
};

TEST(PedicureCutting, EachTipStartsItsAnimationAndHidesTheScissorsUntilItBringsThemBack) {
    Cutting w;
    for (int i = 0; i < 9; ++i) {
        w.Touch(w.scissors, SpotAt(i), 2);
        EXPECT_FALSE(w.Offered(w.tips[i])) << "each tip is cut once";
        EXPECT_FALSE(w.Offered(w.scissors));
        EXPECT_EQ(w.scissors->GetComponent<SpriteRenderer>()->color, (Color{0, 0, 0, 0}));
        ASSERT_EQ(w.animator->PendingTriggers().size(), 1u);
        EXPECT_EQ(w.animator->PendingTriggers()[0], Cutting::TRIGGERS[i]);
        // Clears the trigger just checked, so that the next pass finds exactly one pending.
        w.animator->ResetTrigger(Cutting::TRIGGERS[i]);
        EXPECT_EQ(w.cut->count, i + 1);
        w.events->DestoryIt(i);
        EXPECT_FALSE(w.pieces[i]->ActiveSelf());
        w.events->ActivateScissors();
        EXPECT_TRUE(w.Offered(w.scissors));
        EXPECT_EQ(w.scissors->GetComponent<SpriteRenderer>()->color, Color::White(1));
    }
    w.driver.Frames(60 * 5);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0) << "nine cuts never move the bar";
}

TEST(PedicureCutting, TheTenthCutStartsTheBarAfterItsWaitAndTheScissorsStayHidden) {
    Cutting w;
    // Presetting the count makes a single touch the tenth cut, without playing the first nine.
    w.cut->count = 9;
    w.Touch(w.scissors, SpotAt(9), 2);  // "n51": 5.3 s
    w.events->ActivateScissors();
    EXPECT_FALSE(w.Offered(w.scissors));
    int frames = 0;
    ASSERT_TRUE(w.driver.Until([&] { return ++frames, w.bar->FillAmount() > 0; }, 60 * 6));
    // 5.3 s at 60 frames a second is 318 frames; Touch has already used 2, which leaves 316, give
    // or take 3.
    EXPECT_NEAR(frames, 5.3f * 60 - 2, 3);
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.file) && w.Pulsing(w.file); }, 30));
    EXPECT_FALSE(w.scissors->ActiveSelf());
    EXPECT_GE(w.bar->FillAmount(), 0.1f);
    EXPECT_LT(w.bar->FillAmount(), 0.1201f);
}

TEST(PedicureCutting, CutSoundFollowsTheSoundSwitchAndAnUnknownPieceIsIgnored) {
    Cutting w;
    w.events->PlayCuttSound();
    EXPECT_EQ(w.TakeOneShots(), std::vector<int>{5});
    w.engine.Prefs().SetInt("Sound", 0);
    w.events->PlayCuttSound();
    EXPECT_TRUE(w.TakeOneShots().empty());
    // Valid piece indices are 0 to 9; these two lie just outside either end, and neither call may
    // hide a piece.
    w.events->DestoryIt(10);
    w.events->DestoryIt(-1);
    for (GameObject* piece : w.pieces) EXPECT_TRUE(piece->ActiveSelf());
}

}  // namespace
}  // namespace velmora::testing
