// The splash and the start menu: the stored switches on a fresh install and after, the panels
// and the back key, and the splash's timing.
#include <gtest/gtest.h>

#include "shell_world.h"

namespace velmora::testing {
namespace {

// Entering is separate from construction so that a test can store preferences before any behaviour
// has read them. The menu pointer is null until Enter has run.
struct StartMenu : ShellWorld {
    UiStart* menu = nullptr;
    void Enter() {
        // The splash comes first because its builder creates the players that the menu's switches
        // act on.
        Boot();
        Open(Const::START_SCENE);
        menu = &Find<UiStart>();
    }
    std::string Look(const char* name) { return Object(name)->GetComponent<Image>()->sprite; }
};

TEST(StartMenu, FreshInstallShowsBothSwitchesOnWritesOneAndPlaysTheMenuTrack) {
    StartMenu w;
    w.Enter();
    EXPECT_EQ(w.Look("MusicBtn"), "on.svg");
    EXPECT_EQ(w.Look("SoundBtn"), "on.svg");
    // The fallback of -1 tells a stored 1 from a key that was never written.
    EXPECT_EQ(w.Prefs().GetInt(Const::MUSIC, -1), 1);
    EXPECT_EQ(w.Prefs().GetInt(Const::SOUND, -1), 1);
    EXPECT_TRUE(w.MusicSource().IsPlaying()) << "the first launch plays track 0 as later ones do";
    EXPECT_EQ(w.MusicSource().Clip().path, "audio/music_00.ogg");
}

TEST(StartMenu, StoredMusicOffStartsSilentAndTheSwitchTurnsItOn) {
    StartMenu w;
    // Stored before Enter, so the behaviours already find both switches off when they start.
    w.Prefs().SetInt(Const::MUSIC, 0);
    w.Prefs().SetInt(Const::SOUND, 0);
    w.Enter();
    EXPECT_EQ(w.Look("MusicBtn"), "off.svg");
    EXPECT_EQ(w.Look("SoundBtn"), "off.svg");
    EXPECT_FALSE(w.MusicSource().IsPlaying());
    EXPECT_EQ(w.Prefs().GetInt(Const::MUSIC, -1), 0) << "an off switch is left as stored";

    // Each press is checked in three places that have to agree: the player, the sprite and the
    // stored value. The second press shows that the handler toggles and does not just switch on.
    w.menu->MusicButtonPress();
    EXPECT_TRUE(w.MusicSource().IsPlaying());
    EXPECT_EQ(w.Look("MusicBtn"), "on.svg");
    EXPECT_EQ(w.Prefs().GetInt(Const::MUSIC, -1), 1);
    w.menu->MusicButtonPress();
    EXPECT_FALSE(w.MusicSource().IsPlaying());
    EXPECT_EQ(w.Prefs().GetInt(Const::MUSIC, -1), 0);

    w.menu->SoundButtonPress();
    EXPECT_EQ(w.Look("SoundBtn"), "on.svg");
    EXPECT_EQ(w.Prefs().GetInt(Const::SOUND, -1), 1);
    w.menu->SoundButtonPress();
    EXPECT_EQ(w.Look("SoundBtn"), "off.svg");
    EXPECT_EQ(w.Prefs().GetInt(Const::SOUND, -1), 0);
}

TEST(StartMenu, PlayResetsTheFlagsAndLevelSelectionLeavesThem) {
    for (bool play : {true, false}) {
        StartMenu w;
        w.Enter();
        // Both flags start at 1, so a reset shows as 0 and an untouched flag stays 1. Without this
        // the two routes could not be told apart.
        w.Prefs().SetInt(Const::NEW_GAME, 1);
        w.Prefs().SetInt(Const::LOADED_GALERY_START, 1);
        play ? w.menu->PlayButtonPress() : w.menu->ChooseLevelButtonPress();
        // The press only requests the scene; the switch shows after a frame has run.
        w.driver.Frames(1);
        EXPECT_EQ(w.SceneName(), Const::CHOOSE_LVL);
        EXPECT_EQ(w.Prefs().GetInt(Const::NEW_GAME, -1), play ? 0 : 1) << play;
        EXPECT_EQ(w.Prefs().GetInt(Const::LOADED_GALERY_START, -1), play ? 0 : 1) << play;
    }
}

TEST(StartMenu, GalleryWritesItsFlag) {
    StartMenu w;
    w.Enter();
    w.menu->GalleryPress();
    w.driver.Frames(1);
    EXPECT_EQ(w.SceneName(), Const::GALERY_SCENE);
    EXPECT_EQ(w.Prefs().GetInt(Const::LOADED_GALERY_START, 0), 1);
}

TEST(StartMenu, BackKeyOnTheBareMenuOpensTheExitDialogAfterAQuarterSecond) {
    StartMenu w;
    w.Enter();
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Menu"));
    EXPECT_FALSE(w.Active("Exit"));
    // With the frame above this makes 15 frames, 0.25 s at 60 a second, and the dialog must still
    // be closed. The two frames after it bring the count to 17, just past the delay.
    w.driver.Frames(14);
    EXPECT_FALSE(w.Active("Exit")) << "not before 0.25 s";
    w.driver.Frames(2);
    EXPECT_TRUE(w.Active("Exit"));

    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Exit")) << "the key closes the dialog";
    EXPECT_TRUE(w.Active("Menu"));
}

TEST(StartMenu, BackKeyClosesWhicheverPanelIsOpen) {
    struct Case {
        void (UiStart::*open)();
        const char* panel;
        bool menuWhileOpen;
    };
    // The flag says whether Menu stays active behind the panel: Info and HowToPlay hide it,
    // Licenses does not.
    for (Case c : {Case{&UiStart::InfoButtonPress, "Info", false},
                   Case{&UiStart::HowToPlayPress, "HowToPlay", false},
                   Case{&UiStart::LicensesButtonPres, "Licenses", true}}) {
        StartMenu w;
        w.Enter();
        // Switched off by hand, so that finding the particles active at the end proves that
        // closing the panel turned them back on.
        w.Object("Particles")->SetActive(false);
        (w.menu->*c.open)();
        EXPECT_TRUE(w.Active(c.panel)) << c.panel;
        EXPECT_EQ(w.Active("Menu"), c.menuWhileOpen) << c.panel;
        w.driver.BackKey();
        // Half a second is twice the exit dialog's delay, so a dialog wrongly started by the same
        // key would have opened by now.
        w.driver.Frames(30);
        EXPECT_FALSE(w.Active(c.panel)) << c.panel;
        EXPECT_TRUE(w.Active("Menu")) << c.panel;
        EXPECT_TRUE(w.Active("Particles")) << c.panel;
        EXPECT_FALSE(w.Active("Exit")) << c.panel << ": the key only closed the panel";
    }
}

TEST(StartMenu, MenuButtonOpensAndClosesTheSubMenu) {
    StartMenu w;
    w.Enter();
    w.menu->OnMenuPress();
    EXPECT_TRUE(w.Active("MenuMenu"));
    w.menu->OnMenuPress();
    EXPECT_FALSE(w.Active("MenuMenu"));
}

TEST(Splash, ShowsTheLoadingSignAtThreeSecondsAndTheStartButtonAtSix) {
    ShellWorld w;
    w.Boot();
    EXPECT_FLOAT_EQ(w.Object("Overlay")->GetComponent<Image>()->FadeAlpha(), 0);
    // Waits at most 600 frames, ten seconds. The result can be ignored, because a sign that never
    // shows leaves the clock near 10 and fails the time check below. The tolerance of 0.04 s is a
    // little over two frames.
    w.driver.Until([&] { return w.Active("Loading"); }, 600);
    EXPECT_NEAR(w.Now(), 3.0, 0.04);
    EXPECT_FLOAT_EQ(w.Object("Overlay")->GetComponent<Image>()->FadeAlpha(), 1);
    w.driver.Until([&] { return w.Active("StartButton"); }, 600);
    EXPECT_NEAR(w.Now(), 6.0, 0.04);
    EXPECT_FALSE(w.Active("Loading"));

    w.Find<SimpleHideSplash>().OnStartButtonClicked();
    w.driver.Frames(2);
    EXPECT_EQ(w.SceneName(), Const::START_SCENE);
    EXPECT_NE(SoundManager::instance.Get(), nullptr) << "the players survive the splash";
    EXPECT_NE(MusicManager::instance.Get(), nullptr);
}

}  // namespace
}  // namespace velmora::testing
