// The essential oils level on a small scene built in code: four stages through real trigger
// contacts, their waits and fades, the towel's sound, and the oil bottles' dragging.
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/level_world.h"
#include "levels/blink_animation.h"
#include "levels/essential_oils/essential_oils_trigger.h"
#include "levels/essential_oils/move_tool_essential_oils.h"
#include "levels/move_tool.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

constexpr int FRAMES_PER_SECOND = 60;
const Sprite OIL_CLOSED{"art/tools/essential_oil_1_closed.svg"},
    OIL_OPEN{"art/tools/essential_oil_1_open.svg"};
const Sprite OIL1_CLOSED{"art/tools/essential_oil_2_closed.svg"},
    OIL1_OPEN{"art/tools/essential_oil_2_open.svg"};

// The bars and the next button come from LevelWorld; the tools, foot layers and trigger are added
// here. The object pointers hold no value until the builder has run.
struct EssentialOils : LevelWorld {
    EssentialOilsTrigger* feet = nullptr;
    GameObject *oil, *oil1, *towel, *cream, *feetOil, *feetOil1, *creamLayer, *hands;

    // Collider and pulse are switched together, which is the state a tool is in when its turn has
    // come. The tools stand at y -4, outside the feet's box.
    static GameObject* Tool(Scene& s, const std::string& name, float x, bool offered) {
        GameObject* o = s.CreateObject(name);
        o->SetLocalPosition({x, -4, 0});
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<BoxCollider2D>()->SetEnabled(offered);
        o->AddComponent<BlinkAnimation>()->SetEnabled(offered);
        return o;
    }

    EssentialOils() {
        LoadAs("EssentialOilsScene", [this](Scene& s) {
            AddTopBarAndNext(s);

            GameObject* f = s.CreateObject("Feet");
            // The 4 by 4 box around the origin reaches 2 units each way, so a tool put at the
            // origin touches it and one at its starting place does not.
            f->AddComponent<BoxCollider2D>()->size = {4, 4};
            feetOil = Layer(s, "FeetOil", 1, f);
            // Starts from 0.8 and not from 1 like the other layers; the four-stage test later
            // expects exactly 0.5, which shows that the value is set and not faded from where it
            // was.
            feetOil1 = Layer(s, "FeetOil1", 0.8f, f);
            creamLayer = Layer(s, "CreamOnFoot", 1, f);
            hands = s.CreateObject("Hands", f);
            for (GameObject* o : {feetOil, feetOil1, creamLayer, hands}) o->SetActive(false);

            oil = Tool(s, "EssentialOil", -6, true);
            oil1 = Tool(s, "EssentialOil1", -3, false);
            // Both movers get the same sprites and the same two bottle pointers, so these fields
            // alone do not tell a mover which bottle it sits on.
            for (GameObject* o : {oil, oil1}) {
                auto* mover = o->AddComponent<MoveToolEssentialOils>();
                mover->EssentialOil = {OIL_CLOSED, OIL_OPEN};
                mover->EssentialOil1 = {OIL1_CLOSED, OIL1_OPEN};
                mover->essentialOil = oil;
                mover->essentialOil1 = oil1;
            }
            towel = Tool(s, "Towel", 3, false);
            cream = Tool(s, "Cream", 6, false);
            for (GameObject* o : {towel, cream}) o->AddComponent<MoveTool>();

            feet = f->AddComponent<EssentialOilsTrigger>();
            feet->Next = next;
            feet->Top = top;
            feet->Bot = bot;
            // What one wiping step takes from the oil's alpha. From 0.5, 14 steps remove 0.42 and
            // leave 0.08, the first value below 0.1.
            feet->cleanSpeed = 0.03f;
            feet->FeetOil = feetOil;
            feet->FeetOil1 = feetOil1;
            feet->CreamOnFoot = creamLayer;
            feet->HandMassageAnim = hands;
            // These three set the order of play: the first oil's stage offers the second oil, that
            // one the towel, and the towel the cream. The cream's stage ends with the next button.
            feet->FirstToActivate = oil1;
            feet->SecondToActivate = towel;
            feet->ThirdToActivate = cream;
        });
    }
    // Puts the tool on the feet; returns the frames until the condition holds (-1: never).
    int OnFeetUntil(GameObject* tool, const std::function<bool()>& done, int maxFrames) {
        // The tool is left lying on the feet. If it must break contact again, the test has to move
        // it itself.
        tool->SetPosition({0, 0, 0});
        return FramesUntil(done, maxFrames);
    }
    int FramesUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each frame, so 0 means it held at once. With a limit of 5
        // it is tested after 0 to 5 frames.
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (done()) return frame;
            driver.Frames(1);
        }
        return -1;
    }
    std::string SpriteOf(GameObject* o) { return o->GetComponent<SpriteRenderer>()->sprite; }
};

TEST(EssentialOils, FourStagesInOrderWithTheHandsAtWorkBetweenThem) {
    EssentialOils w;
    ASSERT_GE(w.OnFeetUntil(
                  w.oil, [&] { return !w.oil->ActiveSelf(); }, 5),
              0);
    EXPECT_TRUE(w.feetOil->ActiveSelf());
    EXPECT_TRUE(w.hands->ActiveSelf());
    EXPECT_FALSE(w.Offered(w.oil1));
    // The loop stops on the first frame above 0.25, so the upper bound of 0.28 limits how far a
    // single step may overshoot.
    ASSERT_GE(w.FramesUntil([&] { return w.bar->FillAmount() > 0.25f; }, 20), 0);
    EXPECT_LT(w.bar->FillAmount(), 0.28f);
    // 6 s of massage, the oil fading by 0.01 a frame from 1 to 0.1, and 3 s of rest.
    int wait = w.FramesUntil([&] { return w.Offered(w.oil1); }, 12 * FRAMES_PER_SECOND);
    EXPECT_NEAR(wait, 9 * FRAMES_PER_SECOND + 90, 3);
    EXPECT_TRUE(w.Pulsing(w.oil1));
    EXPECT_FALSE(w.feetOil->ActiveSelf());

    ASSERT_GE(w.OnFeetUntil(
                  w.oil1, [&] { return !w.oil1->ActiveSelf(); }, 5),
              0);
    EXPECT_TRUE(w.feetOil1->ActiveSelf());
    ASSERT_GE(w.FramesUntil([&] { return w.bar->FillAmount() > 0.5f; }, 20), 0);
    // Just past the 6 s of massage, when the layer has been set to half but the 3 s of rest still
    // hold the towel back.
    w.driver.Seconds(6.1f);
    EXPECT_FLOAT_EQ(Alpha(w.feetOil1), 0.5f) << "left half visible at once, whatever it was";
    EXPECT_FALSE(w.Offered(w.towel));
    ASSERT_GE(w.FramesUntil([&] { return w.Offered(w.towel); }, 3 * FRAMES_PER_SECOND), 0);
    // The second oil has to stay visible here, because it is what the towel wipes away.
    EXPECT_TRUE(w.feetOil1->ActiveSelf());

    // The limit is 60 frames and not 5, because the towel goes only when the wiping is done, while
    // the oils and the cream go on contact.
    ASSERT_GE(w.OnFeetUntil(
                  w.towel, [&] { return !w.towel->ActiveSelf(); }, 60),
              0);
    EXPECT_FALSE(w.feetOil1->ActiveSelf());
    EXPECT_NEAR(Alpha(w.feetOil1), 0.5f - 14 * 0.03f, 1e-4f) << "ceil(0.4 / 0.03) wiping steps";
    // The towel's loop closes the sound gate while it plays, so the gate must be open again once
    // the wiping has ended.
    EXPECT_TRUE(w.Sound().canPlaySound);
    ASSERT_GE(w.FramesUntil([&] { return w.Offered(w.cream); }, 20), 0);
    EXPECT_GT(w.bar->FillAmount(), 0.75f);
    EXPECT_FALSE(w.Pulsing(w.cream)) << "the collider first, the pulse one frame later";
    w.driver.Frames(1);
    EXPECT_TRUE(w.Pulsing(w.cream));

    ASSERT_GE(w.OnFeetUntil(
                  w.cream, [&] { return !w.cream->ActiveSelf(); }, 5),
              0);
    EXPECT_TRUE(w.creamLayer->ActiveSelf());
    // Counted from the moment the cream goes, not from the bar reaching its target as for the
    // first oil, hence the extra 10 frames for the bar's rise.
    int done = w.FramesUntil([&] { return w.next->ActiveSelf(); }, 12 * FRAMES_PER_SECOND);
    EXPECT_NEAR(done, 9 * FRAMES_PER_SECOND + 90 + 10, 4) << "bar, massage, cream fade, rest";
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_FALSE(w.top->ActiveSelf());
    EXPECT_FALSE(w.bot->ActiveSelf());
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    // The unlock count is read one frame after the button shows, so the two need not happen in the
    // same frame.
    w.driver.Frames(1);
    EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), 6);
    EXPECT_TRUE(w.hands->ActiveSelf()) << "the level never hides the hands itself";
}

TEST(EssentialOils, ABarAboveTheTargetGoesStraightToTheWaits) {
    EssentialOils w;
    // 0.6 is already above the first stage's 0.25, so the bar must neither rise nor be pulled
    // back, and the wait is the same 630 frames.
    w.bar->SetFillAmount(0.6f);
    w.OnFeetUntil(
        w.oil, [&] { return !w.oil->ActiveSelf(); }, 5);
    int wait = w.FramesUntil([&] { return w.Offered(w.oil1); }, 12 * FRAMES_PER_SECOND);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0.6f);
    EXPECT_NEAR(wait, 9 * FRAMES_PER_SECOND + 90, 3);
}

TEST(EssentialOils, CompletionRaisesTheUnlockCountOnlyUpwards) {
    struct Case {
        int stored, expected;
    };
    // 0 and 5 are raised to 6, 6 stays, and 8 must not be lowered.
    for (Case c : {Case{0, 6}, Case{5, 6}, Case{6, 6}, Case{8, 8}}) {
        EssentialOils w;
        w.engine.Prefs().SetInt("LevelUnloced", c.stored);
        // Close to the end, so the bar has little left to climb. The 12 s below then cover the
        // 10.5 s of massage, fade and rest.
        w.bar->SetFillAmount(0.94f);
        // Switching the cream on by hand skips the three stages before it.
        w.cream->GetComponent<BoxCollider2D>()->SetEnabled(true);
        w.OnFeetUntil(
            w.cream, [&] { return !w.cream->ActiveSelf(); }, 5);
        w.driver.Seconds(12);
        EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), c.expected) << "stored " << c.stored;
        EXPECT_TRUE(w.next->ActiveSelf());
    }
}

TEST(EssentialOils, TowelSoundsWhileOnTheFeetAndStopsWhenLifted) {
    EssentialOils w;
    w.feetOil1->SetActive(true);
    // From 1 it takes 30 steps of 0.03 to get down to 0.1. The two short passes stay far from
    // that, so the sound can stop only because the towel is lifted.
    w.feetOil1->GetComponent<SpriteRenderer>()->color.a = 1;  // far from wiped
    w.towel->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The second pass shows that lifting the towel leaves the loop able to start again.
    for (int pass = 0; pass < 2; ++pass) {
        w.towel->SetPosition({0, 0, 0});
        w.driver.Frames(3);
        EXPECT_EQ(w.EffectClip(), "audio/effect_04.wav");
        EXPECT_TRUE(w.EffectSource().IsPlaying()) << "pass " << pass;
        EXPECT_FALSE(w.Sound().canPlaySound);
        w.towel->SetPosition({3, -4, 0});
        w.driver.Frames(3);
        EXPECT_FALSE(w.EffectSource().IsPlaying()) << "pass " << pass;
        EXPECT_TRUE(w.Sound().canPlaySound);
    }
}

TEST(EssentialOils, OilsAndCreamSoundOnceUnlessALoopHoldsTheGate) {
    struct Case {
        // A pointer to member lets the table name a tool before any world exists; each case looks
        // it up in its own fresh world.
        GameObject* EssentialOils::*tool;
        bool gateOpen;
        std::vector<int> played;
    };
    for (const Case& c :
         {Case{&EssentialOils::oil, true, {20}}, Case{&EssentialOils::oil, false, {}},
          Case{&EssentialOils::cream, true, {6}}, Case{&EssentialOils::cream, false, {}}}) {
        EssentialOils w;
        GameObject* tool = w.*c.tool;
        // Needed for the cream, which is not on offer at the start; the oil's collider is already
        // on.
        tool->GetComponent<BoxCollider2D>()->SetEnabled(true);
        w.Sound().canPlaySound = c.gateOpen;
        // Empties the record, so that only sounds made by the contact are compared.
        w.TakeOneShots();
        w.OnFeetUntil(
            tool, [&] { return !tool->ActiveSelf(); }, 5);
        EXPECT_EQ(w.TakeOneShots(), c.played) << tool->Name() << " gate " << c.gateOpen;
        EXPECT_EQ(w.Sound().canPlaySound, c.gateOpen) << "a one-shot leaves the gate as it was";
        EXPECT_TRUE(w.hands->ActiveSelf()) << "the stage works either way";
    }
}

TEST(MoveToolEssentialOils, ABottleOpensWhileHeldFollowsThePointerAndGoesHomeClosed) {
    EssentialOils w;
    Vec3 home = w.oil->Position();
    Vec3 rest{1, 1, 1};
    w.driver.Frames(10);  // the hint pulse has grown the bottle
    w.driver.PointerDownWorld({home.x, home.y});
    w.driver.Frames(1);
    EXPECT_EQ(w.oil->LocalScale(), rest) << "picking it up stops the pulse at the rest scale";
    EXPECT_EQ(w.SpriteOf(w.oil), OIL_OPEN.path);
    EXPECT_EQ(w.SpriteOf(w.oil1), "") << "the other bottle is left alone";
    w.driver.PointerMoveWorld({-5, 2});
    w.driver.Frames(10);
    // The bottle trails the pointer, so its place is compared with a tolerance. Going home is a
    // jump and is compared exactly.
    EXPECT_LT(Vec3::Distance(w.oil->Position(), {-5, 2, 0}), 0.01f);
    w.driver.PointerUpWorld({-5, 2});
    w.driver.Frames(1);
    EXPECT_EQ(w.oil->Position(), home);
    EXPECT_EQ(w.SpriteOf(w.oil), OIL_CLOSED.path);
}

TEST(MoveToolEssentialOils, TheFirstToolWithItsBottleHiddenClosesTheSecondBottle) {
    EssentialOils w;
    auto* mover = w.oil->GetComponent<MoveToolEssentialOils>();
    GameObject* bottle = w.engine.ActiveScene().CreateObject("Bottle");
    bottle->AddComponent<SpriteRenderer>()->sprite = OIL_OPEN.path;
    bottle->SetActive(false);
    mover->essentialOil = bottle;
    w.oil1->GetComponent<SpriteRenderer>()->sprite = OIL1_OPEN.path;
    mover->OnPointerUp();
    EXPECT_EQ(w.SpriteOf(bottle), OIL_OPEN.path);
    EXPECT_EQ(w.SpriteOf(w.oil1), OIL1_CLOSED.path);
}

TEST(MoveToolEssentialOils, AHeldBottleStandingStillPausesTheEffectAndMovingResumesIt) {
    EssentialOils w;
    Vec3 home = w.oil->Position();
    w.driver.PointerDownWorld({home.x, home.y});
    w.driver.Frames(1);
    // Started after the pick-up, so the loop is already running when the bottle's standing still
    // is noticed.
    w.Sound().StartGatedLoop(4);
    w.driver.Frames(40);  // a position sample while it stands still
    EXPECT_TRUE(w.EffectSource().IsPaused());
    w.driver.PointerMoveWorld({-4, 0});
    w.driver.Frames(2);
    EXPECT_FALSE(w.EffectSource().IsPaused());
    // Both checks are needed, since a stopped source would also not be paused.
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    // Letting go ends the loop and opens the gate, where standing still only paused it.
    w.driver.PointerUpWorld({-4, 0});
    w.driver.Frames(1);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
    EXPECT_TRUE(w.Sound().canPlaySound);
}

}  // namespace
}  // namespace velmora::testing
