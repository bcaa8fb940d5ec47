// The in-level controls: the flags written on the way into and out of a level, the pausing
// dialogs and the back key, the preload and the finishing step, and the level's start-up delay.
#include <gtest/gtest.h>

#include "shell_world.h"

namespace velmora::testing {
namespace {

// Flags that a level reads at its start must be stored before Enter. Tests that build their own
// route skip Enter, leave ui null and look up UiLevels in the scene they reach.
struct Level : ShellWorld {
    UiLevels* ui = nullptr;
    void Enter(const std::string& scene) {
        Boot();
        Open(scene);
        ui = &Find<UiLevels>();
    }
};

TEST(InLevel, NextAndBackWriteTheFishSpaFlags) {
    struct Case {
        const std::string& scene;
        bool next;  // otherwise back-yes
        // These are the values expected after the press. For the scenes listed, next writes the
        // end-effect flag everywhere, with 0 for the pedicure and 1 elsewhere, but clears the back
        // flag only in the smelly foot and the pedicure. Back-yes writes only in the fish spa.
        int endEffect, back;
    };
    // Both flags start as 7, so "unchanged" reads 7.
    for (const Case& c : {Case{Const::SMELLY_FOOT, true, 1, 0}, Case{Const::PEDICURE, true, 0, 0},
                          Case{Const::FOOT_WASH, true, 1, 7}, Case{Const::FISH_SPA, true, 1, 7},
                          Case{Const::FISH_SPA, false, 7, 1}, Case{Const::PEDICURE, false, 7, 7},
                          Case{Const::SMELLY_FOOT, false, 7, 7}}) {
        Level w;
        w.Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 7);
        w.Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 7);
        w.Enter(c.scene);
        if (c.next) {
            w.ui->OnNextPress();
        } else {
            w.ui->OnBackPress();
            w.ui->OnBackYesPress();
        }
        // No frame runs between the press and this read, so the flags must be written by the
        // handler, before the finishing or back effect has played.
        EXPECT_EQ(w.Prefs().GetInt(Const::FISH_SPA_END_EFFECT_DISABLE, -1), c.endEffect)
            << c.scene << c.next;
        EXPECT_EQ(w.Prefs().GetInt(Const::FISH_SPA_BACK_EFFECT, -1), c.back) << c.scene << c.next;
    }
}

TEST(InLevel, PedicureShowsItsBackEffectOnlyWhenEnteredBackwardsOrChosen) {
    struct Case {
        const char* how;
        int endEffect, back;
        bool shown;
    };
    // In these cases the result follows the back flag: 0 hides the effect and 1 shows it. The last
    // case has the end-effect flag at 1 and still shows it, so that flag must not suppress the
    // effect on its own.
    for (Case c : {Case{"from the smelly foot", 1, 0, false}, Case{"chosen", 0, 1, true},
                   Case{"back from the fish spa", 1, 1, true}}) {
        Level w;
        w.Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, c.endEffect);
        w.Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, c.back);
        w.Enter(Const::PEDICURE);
        EXPECT_EQ(w.Active("BackEndEffect"), c.shown) << c.how;
    }
}

TEST(InLevel, BackYesInTheFishSpaMakesThePedicureShowItsBackEffect) {
    Level w;
    // This is the third case of the test above, reached through play: the end-effect flag stays 1,
    // and back-yes adds the back flag of 1.
    w.Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 1);
    w.Enter(Const::FISH_SPA);
    w.ui->OnBackPress();
    w.ui->OnBackYesPress();
    ASSERT_TRUE(w.RunUntilScene(Const::PEDICURE, 7));
    w.driver.Frames(1);
    EXPECT_TRUE(w.Active("BackEndEffect"));
}

TEST(InLevel, QuitDialogPausesAndTheBackKeyAnswersNo) {
    Level w;
    w.Enter(Const::SMELLY_FOOT);
    // A clip is started by hand so that there is a playing effect for the dialog to pause.
    w.EffectSource().SetClip({"audio/effect_09.wav"});
    w.EffectSource().Play();
    w.ui->OnQuitPress();
    EXPECT_TRUE(w.Active("Quit"));
    w.driver.Frames(1);
    EXPECT_EQ(w.TimeScale(), 0);
    // Game time stands still here, so the delay before pausing must run on real time. A frame plus
    // 0.2 s falls short of 0.27 s, and another 0.1 s goes beyond it.
    w.driver.Seconds(0.2f);
    EXPECT_FALSE(w.EffectSource().IsPaused()) << "the click first";
    w.driver.Seconds(0.1f);
    EXPECT_TRUE(w.EffectSource().IsPaused()) << "paused 0.27 s of real time after the click";

    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Quit"));
    EXPECT_EQ(w.TimeScale(), 1);
    // Lifting the pause on effects is checked after 0.3 s, whereas the time scale is already back
    // to 1 one frame after the key.
    w.driver.Seconds(0.3f);
    EXPECT_FALSE(w.EffectSource().IsPaused());
}

TEST(InLevel, BackDialogPausesAndTheBackKeyAnswersNo) {
    Level w;
    w.Enter(Const::SMELLY_FOOT);
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_TRUE(w.Active("Back")) << "the key on the bare level opens the back dialog";
    EXPECT_EQ(w.TimeScale(), 0);
    // A quit request must be ignored while the back dialog is up. The same call near the end
    // succeeds, which shows that the refusal lasts only as long as the dialog.
    w.ui->OnQuitPress();
    EXPECT_FALSE(w.Active("Quit"));
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Back"));
    EXPECT_EQ(w.TimeScale(), 1);
    w.ui->OnQuitPress();
    EXPECT_TRUE(w.Active("Quit")) << "playing again";
}

TEST(InLevel, QuitYesRestoresTimeAndGoesToTheStartMenu) {
    Level w;
    w.Enter(Const::PEDICURE);
    w.ui->OnQuitPress();
    w.ui->OnYesPress();
    // The key arrives after yes but before the scene changes. It must not open a dialog or stop
    // time again, or the start menu would begin with a time scale of 0.
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_EQ(w.TimeScale(), 1);
    EXPECT_EQ(w.SceneName(), Const::START_SCENE);
}

TEST(InLevel, BackKeyDoesNothingWhileTheBackButtonIsHidden) {
    Level w;
    w.Enter(Const::SMELLY_FOOT);
    // Hiding the button must disable the key as well, so the key cannot open a dialog at a moment
    // when the screen offers no way back.
    w.Object("BackButton")->SetActive(false);
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Back"));
    EXPECT_EQ(w.TimeScale(), 1);
}

TEST(InLevel, NextSwitchesToThePreloadedLevelOnceAndOnlyOnce) {
    Level w;
    w.Enter(Const::FOOT_WASH);
    w.driver.Seconds(2.5f);  // the preload has begun
    // The switch is timed from this first press. A second press follows one second later; if it
    // restarted the two-second timer, the scene would change at about 3 s and the check at the end
    // would fail.
    double pressed = w.Now();
    w.ui->OnNextPress();
    EXPECT_FALSE(w.Active("Bar")) << "deactivated on next";
    EXPECT_TRUE(w.Active("EndEffect")) << "the effect list, as no single effect is set";
    w.driver.Seconds(1);
    w.ui->OnNextPress();
    w.ui->OnQuitPress();
    w.ui->OnGalleryClick();
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Quit")) << "finishing: nothing else reacts";
    EXPECT_FALSE(w.Active("Back"));
    ASSERT_TRUE(w.RunUntilScene(Const::SMELLY_FOOT, 2));
    EXPECT_NEAR(w.Now() - pressed, 2, 0.04);
}

TEST(InLevel, NextBeforeThePreloadLoadsTheFollowingLevelAfterTheTimer) {
    Level w;
    w.Enter(Const::FOOT_MASSAGE);
    // Next is pressed without any wait, so no preload has begun. Only the destination matters
    // here, not the exact time.
    w.ui->OnNextPress();
    ASSERT_TRUE(w.RunUntilScene(Const::FOOT_DECORATION, 3));
}

TEST(InLevel, TheLastSceneStartsNoPreload) {
    // A list that ends with a level: the preload would run past its end.
    Level w;
    // The foot wash has index 1 in this list of two, so the following index, 2, does not exist.
    // The list must be in place before Boot.
    w.engine.Scenes().SetSceneList(
        {{"SplashScene", BuildSplash}, {"FootWashScene", BuildLevelFrame}});
    w.Boot();
    w.Open(Const::FOOT_WASH);
    // Three seconds outlast the 2.5 s after which the earlier test counts the preload as begun.
    // The same wait after the press outlasts the two-second finish, so a wrong switch would have
    // happened by then.
    w.driver.Seconds(3);
    w.Find<UiLevels>().OnNextPress();
    w.driver.Seconds(3);
    EXPECT_EQ(w.SceneName(), Const::FOOT_WASH);
}

TEST(InLevel, BackYesInTheFootWashGoesToLevelSelectionAtOnce) {
    Level w;
    w.Enter(Const::FOOT_WASH);
    w.ui->OnBackPress();
    w.ui->OnBackYesPress();
    EXPECT_TRUE(w.Active("Back")) << "the foot wash keeps its dialog up";
    EXPECT_FALSE(w.Active("Tool"));
    EXPECT_TRUE(w.Active("BackEffect"));
    // Level selection follows after a single frame, unlike the smelly foot, which plays its effect
    // for six seconds first.
    w.driver.Frames(1);
    EXPECT_EQ(w.SceneName(), Const::CHOOSE_LVL);
}

TEST(InLevel, BackYesInTheSmellyFootShowsItsEffectThenGoesBackAfterSixSeconds) {
    Level w;
    w.Enter(Const::SMELLY_FOOT);
    w.ui->OnBackPress();
    double confirmed = w.Now();
    w.ui->OnBackYesPress();
    EXPECT_FALSE(w.Active("Back"));
    EXPECT_TRUE(w.Active("BackEffect"));
    EXPECT_EQ(w.TimeScale(), 1);
    // The switch is bracketed: still in the level at 5.9 s, then in the foot wash within 0.04 s of
    // the six-second mark.
    w.driver.Seconds(5.9f);
    EXPECT_EQ(w.SceneName(), Const::SMELLY_FOOT);
    ASSERT_TRUE(w.RunUntilScene(Const::FOOT_WASH, 1));
    EXPECT_NEAR(w.Now() - confirmed, 6, 0.04);
}

TEST(InLevel, FootWashRevealsItsToolsLaterWhenChosenFromLevelSelection) {
    struct Case {
        const char* how;
        float delay;
    };
    // The delay also selects the route below: 6 goes through level selection, and 1 goes through
    // play and back from the smelly foot.
    for (Case c : {Case{"level 1 button", 6}, Case{"back from the smelly foot after play", 1}}) {
        Level w;
        w.Boot();
        w.Prefs().SetInt(Const::LEVEL_UNLOCKED, 2);
        if (c.delay == 6) {
            w.Open(Const::CHOOSE_LVL);
            w.Find<ChooseLevelUi>().Lv1();
            ASSERT_TRUE(w.RunUntilScene(Const::FOOT_WASH, 6));
        } else {
            w.Open(Const::START_SCENE);
            w.Find<UiStart>().PlayButtonPress();
            // These frames let the scene change asked for by play finish before the test opens the
            // smelly foot itself; otherwise the two changes could compete.
            w.driver.Frames(2);
            w.Open(Const::SMELLY_FOOT);
            w.Find<UiLevels>().OnBackPress();
            w.Find<UiLevels>().OnBackYesPress();
            ASSERT_TRUE(w.RunUntilScene(Const::FOOT_WASH, 7));
        }
        // The clock is read on arrival in the foot wash, so the time spent on the way there does
        // not count towards the 6 s or 1 s.
        double entered = w.Now();
        ASSERT_TRUE(w.driver.Until([&] { return w.Active("Tool"); }, 600)) << c.how;
        EXPECT_NEAR(w.Now() - entered, c.delay, 0.05) << c.how;
    }
}

}  // namespace
}  // namespace velmora::testing
