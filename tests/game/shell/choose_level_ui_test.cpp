// The level selection: which buttons the stored count unlocks, one choice only, each level's
// delay and stored flags, and the way back.
#include <gtest/gtest.h>

#include "shell_world.h"

namespace velmora::testing {
namespace {

// Reaches the level selection the way the game does, through the splash, so both players exist
// when the handlers run. Tests store their preferences before Enter(), because the screen reads
// them as it starts, and then call handlers on screen, which is null until Enter() has run.
struct LevelSelection : ShellWorld {
    ChooseLevelUi* screen = nullptr;
    void Enter() {
        Boot();
        Open(Const::CHOOSE_LVL);
        screen = &Find<ChooseLevelUi>();
    }
    // The scene builder leaves each button unusable and each lock showing, so a usable level is
    // always the work of the screen under test.
    bool Usable(int level) {
        return Object("Level" + std::to_string(level))->GetComponent<Button>()->interactable;
    }
    bool Locked(int level) {
        return Object("Level" + std::to_string(level))->FindChild("Lock")->ActiveSelf();
    }
};

TEST(LevelSelection, StoredCountDecidesWhichLevelButtonsAreUsable) {
    struct Case {
        int stored;  // -1: nothing stored
        int usable;
    };
    // Nothing stored still opens level 1, and a count of 12 is held to the seven levels there are.
    for (Case c : {Case{-1, 1}, Case{1, 1}, Case{4, 4}, Case{7, 7}, Case{12, 7}}) {
        LevelSelection w;
        // Skipping the write for -1 keeps the key absent, which is a different case from a stored
        // 0.
        if (c.stored >= 0) w.Prefs().SetInt(Const::LEVEL_UNLOCKED, c.stored);
        w.Enter();
        for (int level = 1; level <= 7; ++level) {
            EXPECT_EQ(w.Usable(level), level <= c.usable)
                << "stored " << c.stored << ", level " << level;
            EXPECT_EQ(w.Locked(level), level > c.usable)
                << "stored " << c.stored << ", level " << level;
        }
    }
}

TEST(LevelSelection, EachLevelButtonSwitchesAfterItsDelay) {
    struct Case {
        void (ChooseLevelUi::*press)();
        // Refers to the constant itself, which outlives the table; a temporary string here would
        // dangle.
        const std::string& scene;
        double delay;
    };
    for (const Case& c : {Case{&ChooseLevelUi::Lv1, Const::FOOT_WASH, 5},
                          Case{&ChooseLevelUi::Lv2, Const::SMELLY_FOOT, 3},
                          Case{&ChooseLevelUi::Lv3, Const::PEDICURE, 7},
                          Case{&ChooseLevelUi::Lv4, Const::FISH_SPA, 7},
                          Case{&ChooseLevelUi::Lv5, Const::ESSENTITAL_OILS, 7},
                          Case{&ChooseLevelUi::Lv6, Const::FOOT_MASSAGE, 7},
                          Case{&ChooseLevelUi::Lv7, Const::FOOT_DECORATION, 7}}) {
        LevelSelection w;
        w.Prefs().SetInt(Const::LEVEL_UNLOCKED, 7);
        w.Enter();
        double pressed = w.Now();
        (w.screen->*c.press)();
        // Stops three frames short of the delay, at 4.95 s for level 1, to catch a switch that
        // comes too soon.
        w.driver.Seconds(static_cast<float>(c.delay) - 0.05f);
        EXPECT_EQ(w.SceneName(), Const::CHOOSE_LVL) << c.scene << " too early";
        ASSERT_TRUE(w.RunUntilScene(c.scene, 1)) << c.scene;
        // 0.04 s leaves room for a little over two frames of 1/60 s.
        EXPECT_NEAR(w.Now() - pressed, c.delay, 0.04) << c.scene;
    }
}

TEST(LevelSelection, ADoubleTapChoosesOnlyTheFirstLevel) {
    LevelSelection w;
    w.Prefs().SetInt(Const::LEVEL_UNLOCKED, 7);
    w.Enter();
    w.screen->Lv2();
    // The second tap comes in the same frame as the first, the later ones a frame after it, so
    // both the immediate and the delayed repeat are covered.
    w.screen->Lv1();
    w.driver.Frames(1);
    w.screen->Lv3();
    w.screen->GalleryPress();
    w.screen->BackButtonpress();
    // With raycasts off on all seven images, pointer taps no longer reach the buttons; the direct
    // calls above show that the handlers refuse as well.
    for (int level = 1; level <= 7; ++level)
        EXPECT_FALSE(
            w.Object("Level" + std::to_string(level))->GetComponent<Image>()->raycastTarget);
    // Level 1 would have stored 1 here and level 3 would have stored 1 in the next key, so zeros
    // prove that neither handler did its work.
    EXPECT_EQ(w.Prefs().GetInt(Const::NEW_GAME, 0), 0) << "level 1 was not chosen";
    EXPECT_EQ(w.Prefs().GetInt(Const::FISH_SPA_BACK_EFFECT, 0), 0) << "level 3 was not chosen";
    EXPECT_FALSE(w.Prefs().HasKey(Const::LOADED_GALERY));
    ASSERT_TRUE(w.RunUntilScene(Const::SMELLY_FOOT, 4));
}

TEST(LevelSelection, ChoosingWritesTheLevelsFlags) {
    struct Case {
        void (ChooseLevelUi::*press)();
        int newGame, endEffect, back;  // -1: not written
    };
    for (Case c : {Case{&ChooseLevelUi::Lv1, 1, -1, 0}, Case{&ChooseLevelUi::Lv2, -1, -1, 0},
                   Case{&ChooseLevelUi::Lv3, -1, 0, 1}, Case{&ChooseLevelUi::Lv4, -1, 1, 0},
                   Case{&ChooseLevelUi::Lv7, -1, -1, 0}}) {
        LevelSelection w;
        w.Prefs().SetInt(Const::LEVEL_UNLOCKED, 7);
        // Stored as 1 beforehand so that the reset on arrival can be seen.
        w.Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 1);
        w.Enter();
        EXPECT_EQ(w.Prefs().GetInt(Const::FISH_SPA_BACK_EFFECT, -1), 0) << "arriving resets it";
        (w.screen->*c.press)();
        // Reading with a default of -1 tells a key that was never written from one holding 0.
        EXPECT_EQ(w.Prefs().GetInt(Const::NEW_GAME, -1), c.newGame);
        EXPECT_EQ(w.Prefs().GetInt(Const::FISH_SPA_END_EFFECT_DISABLE, -1), c.endEffect);
        EXPECT_EQ(w.Prefs().GetInt(Const::FISH_SPA_BACK_EFFECT, -1), c.back);
    }
}

TEST(LevelSelection, LaunchEffectCopiesSurviveIntoTheLevel) {
    LevelSelection w;
    w.Prefs().SetInt(Const::LEVEL_UNLOCKED, 2);
    w.Enter();
    w.screen->Lv2();
    ASSERT_EQ(w.engine.Survivors().size(), 3u) << "two players and the spark";
    // The players have survived since the splash, so the newest survivor, the spark, is last. The
    // engine owns it across the scene change, which keeps this pointer good for the final check.
    GameObject* spark = w.engine.Survivors().back().get();
    EXPECT_EQ(spark->Name(), "Spark");
    EXPECT_TRUE(spark->ActiveInHierarchy());
    EXPECT_EQ(spark->Position(), (Vec3{1, 2, 0})) << "placed at the template's local position";
    ASSERT_TRUE(w.RunUntilScene(Const::SMELLY_FOOT, 4));
    EXPECT_TRUE(spark->ActiveInHierarchy());
}

TEST(LevelSelection, GalleryWritesItsFlagAndLeavesTheStartMenuFlag) {
    LevelSelection w;
    // Set in advance to show that the gallery button leaves this flag alone instead of clearing
    // it.
    w.Prefs().SetInt(Const::LOADED_GALERY_START, 1);
    w.Enter();
    w.screen->GalleryPress();
    w.driver.Frames(1);
    EXPECT_EQ(w.SceneName(), Const::GALERY_SCENE);
    EXPECT_EQ(w.Prefs().GetInt(Const::LOADED_GALERY, 0), 1);
    EXPECT_EQ(w.Prefs().GetInt(Const::LOADED_GALERY_START, 0), 1);
}

TEST(LevelSelection, BackKeyReturnsToTheStartMenuUnlessALevelWasChosen) {
    for (bool chosen : {false, true}) {
        LevelSelection w;
        w.Enter();
        if (chosen) w.screen->Lv1();
        w.driver.BackKey();
        // One frame is far less than level 1's five seconds, so staying on this screen means that
        // the back key was ignored.
        w.driver.Frames(1);
        EXPECT_EQ(w.SceneName(), chosen ? Const::CHOOSE_LVL : Const::START_SCENE) << chosen;
    }
}

}  // namespace
}  // namespace velmora::testing
