// The plain in-level controls, for a scene that wants them without pausing: next after its
// timer, back to the previous scene, quit with its dialog.
#include "shell/ui_pedicure.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_world.h"

namespace velmora::testing {
namespace {

// Starts in the middle of a four-scene list, so that both back and next have a neighbouring scene
// to load. The three pointers are filled by the Level builder while that scene loads and point
// into it, so they are of no use once another scene has replaced it.
struct PlainControls : GameWorld {
    UiPedicure* controls = nullptr;
    GameObject* quit = nullptr;
    GameObject* effect = nullptr;

    PlainControls() {
        // The comma expression creates the object, drops the pointer and returns the empty string
        // that a builder has to give.
        auto empty = [](Scene& s) { return s.CreateObject("Floor"), std::string(); };
        engine.Scenes().SetSceneList(
            {{"StartScene", empty},
             {"Before", empty},
             {"Level",
              [this](Scene& s) {
                  AddEffectPlayer(s);
                  quit = s.CreateObject("Quit");
                  quit->SetActive(false);
                  effect = s.CreateObject("EndOfLevel");
                  effect->SetActive(false);
                  controls = s.CreateObject("Controls")->AddComponent<UiPedicure>();
                  controls->Quit = quit;
                  controls->EndOfLevelEffect = effect;
                  controls->Timer = 1;
                  return std::string();
              }},
             {"After", empty}});
        engine.Scenes().LoadScene(2);
        driver.Frames(2);
    }
    std::string SceneName() { return engine.Scenes().ActiveScene().name; }
};

TEST(UiPedicure, NextShowsTheEndEffectAndLoadsTheFollowingSceneAfterItsTimer) {
    PlainControls w;
    w.controls->OnNextPress();
    EXPECT_TRUE(w.effect->ActiveSelf());
    // Timer is 1 second, or 60 frames: 58 frames stay just short of it, and the four below make
    // 62, just past it.
    w.driver.Frames(58);
    EXPECT_EQ(w.SceneName(), "Level") << "the timer has not run out";
    w.driver.Frames(4);
    EXPECT_EQ(w.SceneName(), "After");
}

TEST(UiPedicure, BackAndQuitGoWhereTheySay) {
    struct Case {
        const char* name;
        void (*press)(UiPedicure&);
        std::string scene;
        bool dialogShown;
    };
    // In the last case the dialog is still shown, since yes leaves it open while the start menu is
    // being loaded.
    const Case cases[] = {
        {"back loads the scene before", [](UiPedicure& c) { c.OnBackPress(); }, "Before", false},
        {"quit opens its dialog", [](UiPedicure& c) { c.OnQuitPress(); }, "Level", true},
        {"no closes it",
         [](UiPedicure& c) {
             c.OnQuitPress();
             c.OnNoPress();
         },
         "Level", false},
        {"yes goes to the start menu",
         [](UiPedicure& c) {
             c.OnQuitPress();
             c.OnYesPress();
         },
         "StartScene", true},
    };
    for (const Case& c : cases) {
        // A new world for each case, because a press may have left the Level scene.
        PlainControls w;
        GameObject* quit = w.quit;
        c.press(*w.controls);
        // Read before any frame runs: after back or yes the scene switch takes the quit object
        // with it, and the pointer could no longer be followed.
        bool shown = quit->ActiveSelf();
        w.driver.Frames(2);
        EXPECT_EQ(w.SceneName(), c.scene) << c.name;
        EXPECT_EQ(shown, c.dialogShown) << c.name;
    }
}

}  // namespace
}  // namespace velmora::testing
