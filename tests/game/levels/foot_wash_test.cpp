// The foot wash, played through real trigger contacts on a small scene built in code.
#include <gtest/gtest.h>

#include "foot_wash_world.h"

namespace velmora::testing {
namespace {

// Each stage works a tool until it is hidden, then waits for the next one to be offered before
// reading the bar. The floors rise from stage to stage: 0.17, 0.24, 0.5, 0.6 and at last exactly
// 1.
TEST(FootWash, SixStagesInOrderReachTheirBarTargetsAndEndTheLevel) {
    FootWash w;
    ASSERT_TRUE(w.Work(w.soap, [&] { return !w.soap->ActiveSelf(); }));
    EXPECT_FLOAT_EQ(Alpha(w.foam), 0.4f);
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.sponge); }, 100));
    // The first stage has a ceiling as well, so soap that fills too much of the bar fails too.
    EXPECT_GT(w.bar->FillAmount(), 0.17f);
    EXPECT_LT(w.bar->FillAmount(), 0.2f);

    ASSERT_TRUE(w.Work(w.sponge, [&] { return !w.sponge->ActiveSelf(); }));
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.handle); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.24f);

    // The shower is two objects here: the shower is what gets worked over the feet, while the
    // handle is what is offered and hidden.
    ASSERT_TRUE(w.Work(w.shower, [&] { return !w.handle->ActiveSelf(); }));
    EXPECT_FALSE(w.foam->ActiveSelf());
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.gel); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.5f);

    ASSERT_TRUE(w.Work(w.gel, [&] { return !w.gel->ActiveSelf(); }));
    EXPECT_TRUE(w.drop->GetComponent<BoxCollider2D>()->Enabled()) << "the gel readies the drops";
    // The limit is 1200 frames instead of the usual 100, as this hand-over takes longer than the
    // others.
    ASSERT_TRUE(w.driver.Until([&] { return w.handle->ActiveSelf(); }, 60 * 20))
        << "the shower comes back";
    EXPECT_GT(w.bar->FillAmount(), 0.6f);

    ASSERT_TRUE(w.Work(w.shower, [&] { return !w.handle->ActiveSelf(); }));
    // Checked without waiting: the towel must be on offer as soon as the handle is gone.
    EXPECT_TRUE(w.Offered(w.towel));
    ASSERT_TRUE(w.Work(w.towel, [&] { return !w.towel->ActiveSelf(); }));
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_TRUE(w.next->ActiveSelf());
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    // The key is spelled as it is stored. Any other spelling would read the default 0.
    EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), 2);
    EXPECT_FALSE(w.bar->gameObject()->Parent()->ActiveSelf()) << "the bar's frame is hidden";
}

TEST(FootWash, ToolsNotYetOfferedCannotBePickedUp) {
    FootWash w;
    // The soap is left out because it is on offer from the start.
    for (GameObject* tool : {w.sponge, w.handle, w.gel, w.towel}) {
        Vec3 home = tool->Position();
        w.driver.PointerDownWorld({home.x, home.y});
        for (int i = 0; i < 20; ++i) {
            w.driver.PointerMoveWorld({0, 0});
            w.driver.Frames(1);
        }
        w.driver.PointerUpWorld({0, 0});
        w.driver.Frames(2);
        EXPECT_EQ(tool->Position(), home) << tool->Name();
    }
    // A tool that goes home on release would pass the position check even if it had moved, so the
    // bar and the foam show that nothing worked on the feet meanwhile.
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);
    EXPECT_FLOAT_EQ(Alpha(w.foam), 0);
}

TEST(FootWash, OfferedToolFollowsThePointerAndGoesHomeOnRelease) {
    FootWash w;
    Vec3 home = w.soap->Position();
    w.driver.PointerDownWorld({home.x, home.y});
    // One frame with the finger still at home lets the press take hold of the soap before the
    // pointer moves.
    w.driver.Frames(1);
    w.driver.PointerMoveWorld({0, 0});
    // Covering 80 % of the remaining way leaves a fifth each frame, so after ten frames about a
    // ten-millionth of the distance is left, far below the 0.01 allowed.
    w.driver.Frames(10);
    EXPECT_LT(Vec3::Distance(w.soap->Position(), {0, 0, 0}), 0.01f) << "80 % of the way each frame";
    EXPECT_GT(Alpha(w.foam), 0) << "the soap works while held on the feet";
    w.driver.PointerUpWorld({0, 0});
    w.driver.Frames(1);
    // Equal after a single frame: the return home is a jump, not a glide.
    EXPECT_EQ(w.soap->Position(), home);
}

TEST(FootWash, LoopGateStartsTheSoapingOnceAndLiftingTheToolStopsIt) {
    FootWash w;
    // The soap is placed without the pointer, so the sound must follow from the contact alone.
    w.soap->SetPosition({0, 0, 0});
    w.driver.Frames(3);
    EXPECT_EQ(w.EffectClip(), "audio/effect_01.wav");
    // A closed gate, with canPlaySound false, means a looping effect is running; it opens again
    // once the tool is off the feet.
    EXPECT_FALSE(w.Sound().canPlaySound);
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    w.soap->SetPosition({-6, -4, 0});
    w.driver.Frames(3);
    EXPECT_TRUE(w.Sound().canPlaySound);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
}

TEST(FootWash, GelTouchingWhileAnotherGatedEffectRunsIsSilent) {
    FootWash w;
    // Closing the gate by hand stands in for another effect that is still running.
    w.Sound().canPlaySound = false;
    w.bar->SetFillAmount(0.5f);
    // The result is ignored because only the sound matters here, not whether the gel finishes
    // within 30 frames.
    w.Work(
        w.gel, [&] { return !w.gel->ActiveSelf(); }, 30);
    // A source without a state counts as playing no one-shots.
    EXPECT_EQ(w.EffectSource().State() ? w.EffectSource().State()->OneShotsPlaying() : 0, 0);
}

// The towel dries what the shower wet: a drop it never reached ends nothing, a small wet drop
// dried ends nothing while the wet shine is left, and the level ends with the shine dried,
// whatever drops remain.
TEST(FootWash, TowelEndsTheLevelWithTheWetShineDried) {
    FootWash w;
    // Sets the bar by hand to a late value in place of playing the five earlier stages.
    w.bar->SetFillAmount(0.81f);
    Scene& scene = w.engine.ActiveScene();
    // The alpha stands for how wet a drop is, and the tag and box let the towel find it. The three
    // used here have 0, 0.14 and 1.
    auto drop = [&](const char* name, float alpha, Vec3 at) {
        GameObject* o = Layer(scene, name, alpha);
        o->SetTag("WaterBubble");
        o->AddComponent<BoxCollider2D>();
        o->SetPosition(at);
        return o;
    };
    GameObject* dry = drop("NeverWet", 0, {0, -3, 0});
    GameObject* half = drop("HalfWet", 0.14f, {3, 3, 0});
    w.drop->GetComponent<BoxCollider2D>()->SetEnabled(true);
    w.drop->GetComponent<SpriteRenderer>()->color.a = 1;
    w.towel->GetComponent<CleaningTool>()->WetFeet = w.drop;  // the shine is itself a drop
    w.EnableTool(w.towel);

    w.towel->SetPosition(dry->Position());
    w.driver.Frames(20);
    w.towel->SetPosition(half->Position());
    // Drying 0.14 within 5 frames takes at least 0.028 a frame. At that steady pace the full shine
    // needs about 36 frames, which fits the limit of 40 below.
    w.driver.Frames(5);
    EXPECT_FLOAT_EQ(Alpha(half), 0) << "the half-wet drop is dried";
    EXPECT_TRUE(w.towel->ActiveSelf()) << "the shine is still wet: the level goes on";
    // The bar must not have moved at all, since the small drop alone earns no progress.
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0.81f);

    int frames = 0;
    w.towel->SetPosition({0, 0, 0});
    // The condition counts its own calls through the comma and yields only the second part. The
    // cap of 200 is looser than the real limit of 40, so a slow towel fails with its frame count
    // shown.
    ASSERT_TRUE(w.driver.Until([&] { return ++frames, !w.towel->ActiveSelf(); }, 200));
    EXPECT_LE(frames, 40);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_FALSE(w.drop->ActiveSelf()) << "the shine goes, and its small drops with it";
    EXPECT_TRUE(w.next->ActiveSelf());
    EXPECT_TRUE(dry->ActiveSelf()) << "the dry drop stays as it was";
}

}  // namespace
}  // namespace velmora::testing
