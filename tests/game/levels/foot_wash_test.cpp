// The foot wash, played through real trigger contacts on a small scene built in code.
#include <gtest/gtest.h>

#include "foot_wash_world.h"

namespace velmora::testing {
namespace {

// Each Work call holds a tool on the feet until it is switched off. The Until after it then gives
// the stage time to finish moving the bar and offer the next tool, because both happen over later
// frames.
TEST(FootWash, SixStagesInOrderReachTheirBarTargetsAndEndTheLevel) {
    FootWash w;
    ASSERT_TRUE(w.Work(w.soap, [&] { return !w.soap->ActiveSelf(); }));
    EXPECT_FLOAT_EQ(Alpha(w.foam), 0.4f);
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.sponge); }, 100));
    // The two bounds pin the first stage's end to a narrow band instead of one exact value.
    EXPECT_GT(w.bar->FillAmount(), 0.17f);
    EXPECT_LT(w.bar->FillAmount(), 0.2f);

    ASSERT_TRUE(w.Work(w.sponge, [&] { return !w.sponge->ActiveSelf(); }));
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.handle); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.24f);

    // The tool held is the shower, but the condition watches its handle. Work moves the parent,
    // and it is the handle that goes inactive when the stage ends.
    ASSERT_TRUE(w.Work(w.shower, [&] { return !w.handle->ActiveSelf(); }));
    EXPECT_FALSE(w.foam->ActiveSelf());
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.gel); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.5f);

    ASSERT_TRUE(w.Work(w.gel, [&] { return !w.gel->ActiveSelf(); }));
    EXPECT_TRUE(w.drop->GetComponent<BoxCollider2D>()->Enabled()) << "the gel readies the drops";
    // The handle went inactive after the rinse, so its return is seen by its active flag. The
    // limit is 1200 frames, far above the 100 of the other waits.
    ASSERT_TRUE(w.driver.Until([&] { return w.handle->ActiveSelf(); }, 60 * 20))
        << "the shower comes back";
    EXPECT_GT(w.bar->FillAmount(), 0.6f);

    ASSERT_TRUE(w.Work(w.shower, [&] { return !w.handle->ActiveSelf(); }));
    EXPECT_TRUE(w.Offered(w.towel));
    ASSERT_TRUE(w.Work(w.towel, [&] { return !w.towel->ActiveSelf(); }));
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_TRUE(w.next->ActiveSelf());
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    // The default of 0 makes a key that was never written fail here, instead of passing as an
    // unlock.
    EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), 2);
    EXPECT_FALSE(w.bar->gameObject()->Parent()->ActiveSelf()) << "the bar's frame is hidden";
}

// The world offers nothing but the soap, so the other tools have their colliders disabled and a
// press on them finds nothing to grab.
TEST(FootWash, ToolsNotYetOfferedCannotBePickedUp) {
    FootWash w;
    for (GameObject* tool : {w.sponge, w.handle, w.gel, w.towel}) {
        Vec3 home = tool->Position();
        w.driver.PointerDownWorld({home.x, home.y});
        // The pointer rests on the feet for 20 frames, far longer than an offered tool needs to
        // get there, as the next test shows.
        for (int i = 0; i < 20; ++i) {
            w.driver.PointerMoveWorld({0, 0});
            w.driver.Frames(1);
        }
        w.driver.PointerUpWorld({0, 0});
        w.driver.Frames(2);
        EXPECT_EQ(tool->Position(), home) << tool->Name();
    }
    // An untouched bar and clear foam show that none of the four drags did any work on the feet.
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);
    EXPECT_FLOAT_EQ(Alpha(w.foam), 0);
}

TEST(FootWash, OfferedToolFollowsThePointerAndGoesHomeOnRelease) {
    FootWash w;
    Vec3 home = w.soap->Position();
    w.driver.PointerDownWorld({home.x, home.y});
    w.driver.Frames(1);
    w.driver.PointerMoveWorld({0, 0});
    w.driver.Frames(10);
    // The soap starts about 7.2 units away. If a fifth of the gap is left after each frame, four
    // frames leave about 0.012 and five about 0.002, so ten are ample for the 0.01 limit.
    EXPECT_LT(Vec3::Distance(w.soap->Position(), {0, 0, 0}), 0.01f) << "80 % of the way each frame";
    EXPECT_GT(Alpha(w.foam), 0) << "the soap works while held on the feet";
    w.driver.PointerUpWorld({0, 0});
    w.driver.Frames(1);
    // The comparison is exact after a single frame, so the return has to be a jump, not a glide
    // like the way out.
    EXPECT_EQ(w.soap->Position(), home);
}

// The soap is placed directly, without the pointer, so the contact alone drives the sound.
// canPlaySound is the gate: false while the loop runs, true again once the soap has left the feet.
TEST(FootWash, LoopGateStartsTheSoapingOnceAndLiftingTheToolStopsIt) {
    FootWash w;
    w.soap->SetPosition({0, 0, 0});
    w.driver.Frames(3);
    EXPECT_EQ(w.EffectClip(), "audio/effect_01.wav");
    EXPECT_FALSE(w.Sound().canPlaySound);
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    w.soap->SetPosition({-6, -4, 0});
    w.driver.Frames(3);
    EXPECT_TRUE(w.Sound().canPlaySound);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
}

TEST(FootWash, GelTouchingWhileAnotherGatedEffectRunsIsSilent) {
    FootWash w;
    w.Sound().canPlaySound = false;
    w.bar->SetFillAmount(0.5f);
    w.Work(
        w.gel, [&] { return !w.gel->ActiveSelf(); }, 30);
    // The source may have no state, which counts as no one-shots playing.
    EXPECT_EQ(w.EffectSource().State() ? w.EffectSource().State()->OneShotsPlaying() : 0, 0);
}

TEST(FootWash, TowelEndsTheLevelWhateverDropsRemain) {
    FootWash w;
    w.bar->SetFillAmount(0.81f);
    w.drop->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // An opaque drop with its collider on is one that still waits to be dried, and the towel has
    // to finish without touching it.
    w.drop->GetComponent<SpriteRenderer>()->color.a = 1;
    w.towel->GetComponent<BoxCollider2D>()->SetEnabled(true);
    int frames = 0;
    w.towel->SetPosition({0, 0, 0});
    // The comma expression counts each check and then yields the condition. The limit of 200 just
    // stops a hang; the 40 below is the real bound.
    ASSERT_TRUE(w.driver.Until([&] { return ++frames, !w.towel->ActiveSelf(); }, 200));
    EXPECT_LE(frames, 40);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
}

// The shower fills one drop and the towel dries another in the same physics step: two routines
// add to the bar together until the shower's target is passed, then the towel's goes on alone.
TEST(FootWash, TwoRoutinesOnOneBarAddTheirStepsUntilTheLowerTargetIsPassed) {
    FootWash w;
    w.bar->SetFillAmount(0.6f);
    // This drop is 0.14 above clear and the other is 0.14 below full. At equal cleaning speeds the
    // towel and the shower therefore need the same number of steps.
    GameObject* second = Layer(w.engine.ActiveScene(), "Drop2", 0.14f);
    second->SetTag("WaterBubble");
    second->AddComponent<BoxCollider2D>();
    second->SetPosition({3, 3, 0});
    w.drop->GetComponent<SpriteRenderer>()->color.a = 0.86f;
    w.drop->GetComponent<BoxCollider2D>()->SetEnabled(true);
    for (GameObject* tool : {w.shower, w.towel})
        tool->GetComponent<CleaningTool>()->cleanSpeed = 0.05f;
    w.EnableTool(w.towel);
    w.handle->SetPosition({-3, 3, 0});
    // The handle has to be moved first, because the shower hangs one unit below it: with the
    // handle at (-3, 3) the drop lands at (-3, 2). Both drops are centred outside the feet's box,
    // which reaches 2 units from the middle.
    w.drop->SetPosition(w.shower->Position());
    w.towel->SetPosition({3, 3, 0});

    ASSERT_TRUE(w.driver.Until([&] { return w.bar->FillAmount() > 0.6f; }, 10));
    // Lifted at once: a shower kept on a full drop would start a routine at every step.
    w.handle->SetPosition({-6, 6, 0});
    // Two routines adding 0.02 each give 0.6 + 0.04. A single one would have given 0.62.
    EXPECT_NEAR(w.bar->FillAmount(), 0.64f, 1e-4) << "both drops were done in the same step";
    struct Step {
        float from, by;
    };
    std::vector<Step> steps;
    // At 0.04 and later 0.02 a frame the bar is full well within 40 steps; the cap ends the loop
    // if the towel never finishes.
    while (w.towel->ActiveSelf() && steps.size() < 40) {
        float from = w.bar->FillAmount();
        w.driver.Frames(1);
        steps.push_back({from, w.bar->FillAmount() - from});
    }
    ASSERT_FALSE(w.towel->ActiveSelf()) << "the towel's routine ends the level";
    EXPECT_FALSE(w.handle->ActiveSelf()) << "the shower's routine ended at its target";
    // Starts between 0.79 and 0.81 are left out because rounding decides there whether the
    // shower's routine adds once more: 0.64, 0.68, 0.72, 0.76, then about 0.80. From 0.98 on, the
    // full bar may cut the step short.
    for (const Step& step : steps) {
        if (step.from < 0.79f) {
            EXPECT_NEAR(step.by, 0.04f, 1e-4) << "from " << step.from;
        } else if (step.from > 0.81f && step.from < 0.98f) {
            EXPECT_NEAR(step.by, 0.02f, 1e-4) << "from " << step.from;
        }
    }
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_TRUE(w.Offered(w.towel)) << "the shower handed over to the towel on its way";
}

}  // namespace
}  // namespace velmora::testing
