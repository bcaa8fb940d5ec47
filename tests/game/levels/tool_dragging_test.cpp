// Dragging the foot wash's tools with the pointer: the shower's sound and water while it moves
// and stands still, the hint pulse when a tool is picked up, and the loop gate that a long
// contact and a tool's release share.
#include <gtest/gtest.h>

#include "foot_wash_world.h"

namespace velmora::testing {
namespace {

struct Dragging : FootWash {
    Vec2 pointer;
    void Press(GameObject* tool) {
        Vec3 p = tool->Position();
        pointer = {p.x, p.y};
        driver.PointerDownWorld(pointer);
        driver.Frames(1);
    }
    // Moves the held pointer by step each frame for the given frames.
    void Move(Vec2 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            pointer = pointer + step;
            driver.PointerMoveWorld(pointer);
            driver.Frames(1);
        }
    }
    void Release() {
        driver.PointerUpWorld(pointer);
        driver.Frames(1);
    }
    ParticleSystem& Water() { return *water->GetComponent<ParticleSystem>(); }
};

TEST(ToolDragging, AShowerStandingStillFallsSilentAtTheNextSampleAndMovingAgainResumes) {
    Dragging w;
    w.EnableTool(w.handle);
    w.Press(w.handle);
    EXPECT_EQ(w.EffectClip(), "audio/effect_02.wav");
    EXPECT_TRUE(w.water->ActiveSelf()) << "the water runs while the handle is held";
    w.Move({0.02f, 0.01f}, 60);
    ASSERT_TRUE(w.EffectSource().IsPlaying());
    EXPECT_FALSE(w.EffectSource().IsPaused());
    EXPECT_TRUE(w.Water().loop);

    // The pointer stops; the handle catches up with it and then stands still.
    int silentAfter = 0;
    while (!w.EffectSource().IsPaused() && silentAfter < 120) {
        w.driver.Frames(1);
        ++silentAfter;
    }
    EXPECT_GT(silentAfter, 1) << "still moving towards the pointer at first";
    EXPECT_LE(silentAfter, 30 + 12) << "silent at the first sample after it came to rest";
    EXPECT_FALSE(w.Water().loop) << "no new cycle of water while it stands still";

    w.Move({0.02f, 0}, 1);
    EXPECT_FALSE(w.EffectSource().IsPaused()) << "moving again resumes at once";
    EXPECT_TRUE(w.Water().loop);

    w.Release();
    EXPECT_FALSE(w.water->ActiveSelf());
    EXPECT_FALSE(w.EffectSource().IsPlaying());
    EXPECT_TRUE(w.Sound().canPlaySound);
}

TEST(ToolDragging, PickingUpAPulsingToolRestoresItsExactRestScale) {
    Dragging w;
    const Vec3 rest{0.9f, 0.9f, 1};
    w.soap->SetLocalScale(rest);
    auto* pulse = w.soap->GetComponent<BlinkAnimation>();
    pulse->SetEnabled(true);
    // Several whole swings and a part of one: 0.007 a frame, so the scale is far from rest.
    w.driver.Frames(217);
    ASSERT_NE(w.soap->LocalScale(), rest);
    w.Press(w.soap);
    EXPECT_EQ(w.soap->LocalScale(), rest);
    w.Move({0.1f, 0}, 20);
    EXPECT_EQ(w.soap->LocalScale(), rest) << "the stopped pulse stays idle";
    EXPECT_TRUE(pulse->Enabled());
}

TEST(ToolDragging, APulseHiddenHalfGrownKeepsItsRestScaleWhenShownAgain) {
    Dragging w;
    const Vec3 rest{0.9f, 0.9f, 1};
    w.soap->SetLocalScale(rest);
    w.soap->GetComponent<BlinkAnimation>()->SetEnabled(true);
    for (int shown = 0; shown < 5; ++shown) {
        w.driver.Frames(23);
        w.soap->SetActive(false);
        EXPECT_EQ(w.soap->LocalScale(), rest) << "hidden at its rest scale";
        w.soap->SetActive(true);
    }
    w.driver.Frames(200);
    EXPECT_LE(w.soap->LocalScale().x, 1.25f * rest.x + 0.01f)
        << "the pulse never outgrows its rest scale";
}

TEST(ToolDragging, LoopGateAcrossContactsAndTheToolsRelease) {
    Dragging w;
    w.Press(w.soap);
    Vec3 home = w.soap->Position();
    w.Move({(0 - home.x) / 10, (0 - home.y) / 10}, 12);
    ASSERT_EQ(w.EffectClip(), "audio/effect_01.wav");
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    EXPECT_FALSE(w.Sound().canPlaySound) << "the soaping sound closed the gate";

    w.Move({0, 0.5f}, 12);  // off the feet, still held
    EXPECT_TRUE(w.Sound().canPlaySound) << "the contact's end opened the gate";
    EXPECT_FALSE(w.EffectSource().IsPlaying());

    w.Move({0, -0.5f}, 12);  // back on
    EXPECT_TRUE(w.EffectSource().IsPlaying())
        << "the next contact starts it again through the gate";
    EXPECT_FALSE(w.Sound().canPlaySound);

    w.Release();
    EXPECT_EQ(w.soap->Position(), home)
        << "released on the feet, the tool goes back where it was picked up";
    EXPECT_TRUE(w.Sound().canPlaySound);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
}

TEST(ToolDragging, TheShowerPickedUpWhileTheGateIsClosedRunsItsWaterSilently) {
    Dragging w;
    w.EnableTool(w.handle);
    w.Sound().PlayLoopSound(16);
    w.Sound().canPlaySound = false;
    w.Press(w.handle);
    EXPECT_TRUE(w.water->ActiveSelf());
    EXPECT_EQ(w.EffectClip(), "audio/effect_16.wav") << "effect 2 was not started";
}

}  // namespace
}  // namespace velmora::testing
