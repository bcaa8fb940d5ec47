// The runner's commands seen from the game: clicks reach their handlers, drags carry a tool onto
// its target, the clock advances exactly, waits end on their condition or their timeout.
#include <gtest/gtest.h>

#include "app/gestures.h"
#include "platform/core/physics.h"
#include "support/tiny_scene.h"

namespace velmora::testing {
namespace {

// picked starts at -1, so the 2 can only come from the argument bound to the button that was
// clicked.
TEST(Runner, ClickCallsTheBoundHandlerThroughThePointer) {
    RunnerFixture f;
    ASSERT_EQ(f.Run("click @TestUi.Press\nclick @TestUi.Pick(2)\n"), 0) << f.err.str();
    EXPECT_EQ(f.Ui().presses, 1);
    EXPECT_EQ(f.Ui().picked, 2);
}

// 3 + 1 = 4 presses. A count of 1 is the lowest that repeat accepts.
TEST(Runner, RepeatRunsTheCommandThatManyTimes) {
    RunnerFixture f;
    ASSERT_EQ(f.Run("repeat 3 click @TestUi.Press\nrepeat 1 click @TestUi.Press\n"), 0)
        << f.err.str();
    EXPECT_EQ(f.Ui().presses, 4);
}

// Three taps give two presses: the name and the point 960,440 (540 - 100) both reach Play, while
// 5,5 does not. A tap that presses nothing is still no failure, so the status stays 0.
TEST(Runner, TapOnAButtonOrItsPointClicksIt) {
    RunnerFixture f;
    // Play's middle on a 1920x1080 screen: the canvas centre, 100 reference pixels up.
    ASSERT_EQ(f.Run("tap Canvas/Menu/Play\ntap 960,440\ntap 5,5\n"), 0) << f.err.str();
    EXPECT_EQ(f.Ui().presses, 2);
}

// The 16:9 view is 1024x576 on this screen, a scale of 1024 / 1920. Play's 100 reference pixels
// become about 53, which puts it at y = 384 - 53 = 331. Only the second tap hits it; the first
// lands on the centre, below the button.
TEST(Runner, PointsAreScreenPixelsAtTheScreenSize) {
    RunnerFixture f;
    // A 4:3 screen letterboxes the 16:9 view: Play moves with it.
    f.engine.MainCamera().SetScreenSize(1024, 768);
    ASSERT_EQ(f.Run("tap 512,384\ntap 512,331\n"), 0) << f.err.str();
    EXPECT_EQ(f.Ui().presses, 1);
}

// With "by Tip" it is the child that must arrive at the target, not the centre of the pressed
// object. The 22 pixels allowed below are 2% of 1080 (21.6), rounded up.
TEST(Runner, DragBringsThePartOntoTheTargetHoldsThereAndReleases) {
    RunnerFixture f;
    GameObject* soap = f.engine.Find("Soap");
    auto* counter = f.engine.Find("Feet")->GetComponent<ContactCounter>();
    ASSERT_EQ(f.Run("drag Soap by Tip to Feet hold 1\n"), 0) << f.err.str();
    // The tip, half a unit right of the soap, sits on the feet's middle (0, -2), give or take the
    // gentle circles of the hold (at most 2% of the screen height).
    Vec2 tip = ScreenCentre(f.engine, *f.engine.Find("Tip"));
    Vec2 feet = ScreenCentre(f.engine, *f.engine.Find("Feet"));
    EXPECT_NEAR(tip.x, feet.x, 22);
    EXPECT_NEAR(tip.y, feet.y, 22);
    // The drag must let go at its end, or the next command would start with the pointer still
    // down.
    EXPECT_FALSE(f.engine.GetInput().PointerHeld());
    // One second of contact is 50 physics steps; the approach adds a few.
    EXPECT_GE(counter->steps, 50);
    EXPECT_LE(counter->steps, 50 + 20);
    // One second at 60 frames is 60 moves, so a pointer that merely rested on the target would not
    // pass.
    EXPECT_GE(soap->GetComponent<DragFollow>()->moves, 60) << "the hold keeps moving";
}

// Without "by" the object's own centre is what has to come within the reach tolerance of the
// point.
TEST(Runner, DragToAPointMovesThePressedObjectItself) {
    RunnerFixture f;
    ASSERT_EQ(f.Run("drag Soap to 1500,300\n"), 0) << f.err.str();
    Vec2 soap = ScreenCentre(f.engine, *f.engine.Find("Soap"));
    EXPECT_NEAR(soap.x, 1500, Gestures::REACH_TOLERANCE);
    EXPECT_NEAR(soap.y, 300, Gestures::REACH_TOLERANCE);
}

// The press lands on the soap's centre, 420,324, so the pick-up offset is nothing and the centre
// ends where the last move went, at 600. The pointer stays held between the two Run calls, since
// both drive the same engine; only "up" releases it.
TEST(Runner, HandMadeGesturesPressMoveAndRelease) {
    RunnerFixture f;
    ASSERT_EQ(f.Run("down 420,324\nmove 500,324\nmove 600,324\n"), 0) << f.err.str();
    EXPECT_TRUE(f.engine.GetInput().PointerHeld());
    EXPECT_NEAR(ScreenCentre(f.engine, *f.engine.Find("Soap")).x, 600, 0.5);
    ASSERT_EQ(f.Run("up\n"), 0);
    EXPECT_FALSE(f.engine.GetInput().PointerHeld());
}

TEST(Runner, WaitAndFramesAdvanceTheFixedClockExactly) {
    RunnerFixture f;
    // Loading the scene has already run frames, so the counts are taken as a difference.
    long before = f.engine.Time().frameCount;
    ASSERT_EQ(f.Run("wait 1.5\nframes 7\nwait 0\n"), 0);
    // 1.5 s at 60 frames a second is 90 frames, then 7 more; "wait 0" adds none.
    EXPECT_EQ(f.engine.Time().frameCount - before, 90 + 7);
    EXPECT_NEAR(f.engine.Time().time, (before + 97) / 60.0, 1e-6);
}

TEST(Runner, UntilEndsOnTheFrameItsConditionHolds) {
    RunnerFixture f;
    long start = f.engine.Time().frameCount;
    // The timeout of 5 s would allow 300 frames, so stopping at exactly 30 shows that the
    // condition ended the wait.
    ASSERT_EQ(f.Run("until frame >= " + std::to_string(start + 30) + " timeout 5\n"), 0)
        << f.err.str();
    EXPECT_EQ(f.engine.Time().frameCount, start + 30);
}

TEST(Runner, UntilGivesUpAfterItsTimeoutInGameTime) {
    RunnerFixture f;
    long start = f.engine.Time().frameCount;
    EXPECT_EQ(f.Run("until Hidden.active timeout 2\n"), 1);
    // 2 s of game time are 120 fixed frames, however fast the machine runs them.
    EXPECT_EQ(f.engine.Time().frameCount - start, 120);
    EXPECT_EQ(f.err.str(),
              "script:1: until timed out after 2 s: Hidden.active (Hidden.active is false)\n");
}

TEST(Runner, BackKeyIsSeenForOneFrame) {
    RunnerFixture f;
    ASSERT_EQ(f.Run("key back\nframes 3\n"), 0);
    EXPECT_EQ(f.engine.Find("Feet")->GetComponent<ContactCounter>()->backFrames, 1);
}

// A timeout of 0 leaves no time for the store to catch up, so each write must be visible to the
// very next line. HasKey is asked at the end because GetInt with a default of 0 could not tell a
// deleted key from a stored 0.
TEST(Runner, PrefCommandsWriteTheStoreAndConditionsReadIt) {
    RunnerFixture f;
    ASSERT_EQ(
        f.Run("pref set LevelUnloced 3\nuntil pref LevelUnloced == 3 timeout 0\npref set Music 0\n"
              "pref delete Music\nuntil not pref Music timeout 0\n"),
        0)
        << f.err.str();
    EXPECT_EQ(f.engine.Prefs().GetInt("LevelUnloced", 0), 3);
    EXPECT_FALSE(f.engine.Prefs().HasKey("Music"));
}

TEST(Runner, AdsFillIsHandedToTheNetworksWhichMayRefuseIt) {
    std::string seen;
    RunnerHooks hooks;
    // The hook answers with an empty string when it takes the fill, and with the reason when it
    // refuses.
    hooks.setAdFill = [&seen](const std::string& fill) {
        if (fill == "some") return std::string("no such fill \"some\"");
        seen = fill;
        return std::string();
    };
    RunnerFixture f(false, hooks);
    ASSERT_EQ(f.Run("ads ironsource\n"), 0);
    EXPECT_EQ(seen, "ironsource");
    EXPECT_EQ(f.runner.CurrentAdFill(), "ironsource");
    EXPECT_EQ(f.Run("ads some\n"), 1);
    EXPECT_EQ(f.err.str(), "script:2: ads: no such fill \"some\"\n");
    EXPECT_EQ(f.runner.CurrentAdFill(), "ironsource") << "a refused fill changes nothing";
}

TEST(Runner, ScreenshotGoesThroughTheRendererHook) {
    std::string asked;
    RunnerHooks hooks;
    // The comma expression notes the file name and then returns an empty string, which means
    // success. The quotes in the script keep a name with spaces together as one word.
    hooks.screenshot = [&asked](const std::string& file) { return asked = file, std::string(); };
    RunnerFixture f(false, hooks);
    ASSERT_EQ(f.Run("screenshot \"out dir/shot one.png\"\n"), 0);
    EXPECT_EQ(asked, "out dir/shot one.png");
}

}  // namespace
}  // namespace velmora::testing
