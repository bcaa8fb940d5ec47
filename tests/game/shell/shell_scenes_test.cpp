// The shell's real scene files, loaded through the content loader: the buttons are bound to the
// right handlers and the panels, dialogs and level buttons behave as the player sees them.
#include <gtest/gtest.h>

#include "common/const.h"
#include "platform/ads/notification_plugin.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "shell/ui_levels.h"

namespace velmora::testing {
namespace {

// The game's content without the splash (whose players need the audio device): screens are
// opened by name and tolerate the missing players, as any optional reference.
struct SceneFiles {
    // Must stay above driver, which is built from a reference to it.
    Engine engine;
    FrameDriver driver{engine};

    // Loads the content but opens no scene; a test calls Open first. Each loading fault becomes a
    // failure of its own, so one run lists them all.
    SceneFiles() {
        ContentSetup setup = LoadContent(std::string(VELMORA_SOURCE_DIR) + "/content", engine);
        EXPECT_TRUE(setup.installed);
        for (const Fault& fault : setup.faults) ADD_FAILURE() << fault.message;
    }
    // Two frames pass before the name is read, so the result tells which scene is really active,
    // not which was asked for.
    bool Open(const std::string& scene) {
        engine.Scenes().LoadScene(scene);
        driver.Frames(2);
        return engine.ActiveScene().Name() == scene;
    }
    // Finds hidden objects too, which the checks for closed panels rely on. A path that is not
    // there is recorded as a failure and gives null.
    GameObject* At(const std::string& path) {
        GameObject* found = nullptr;
        for (auto& root : engine.ActiveScene().Roots())
            root->Visit([&](GameObject& o) {
                // Visit goes on after a match, so the test on found keeps the first object with
                // this path.
                if (!found && o.Path() == path) found = &o;
            });
        if (!found) ADD_FAILURE() << "no object " << path << " in " << engine.ActiveScene().Name();
        return found;
    }
    // A mistyped path gives false but also fails through At, so an EXPECT_FALSE on it cannot pass
    // unnoticed.
    bool Active(const std::string& path) {
        GameObject* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    // A tap on a button the player can see and use.
    void Click(const std::string& path) {
        // The button's handler is called directly, without a screen position, so an object lying
        // over the button would not stop it. The asserts stand in for what a player needs: the
        // button shown and usable. When one fails it ends this method, not the calling test.
        GameObject* o = At(path);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << path << " is not shown";
        auto* button = o->GetComponent<Button>();
        ASSERT_TRUE(button && button->interactable) << path << " is not usable";
        button->Click();
        // One frame lets the handler's effects show before the caller looks.
        driver.Frames(1);
    }
    std::string Scene() { return engine.ActiveScene().Name(); }
};

TEST(ShellScenes, EveryScreenOfTheShellLoads) {
    // One engine goes through all the screens in turn, so each is opened from the one before it,
    // not from a fresh start.
    SceneFiles w;
    for (const std::string* scene :
         {&Const::START_SCENE, &Const::CHOOSE_LVL, &Const::FOOT_WASH, &Const::SMELLY_FOOT,
          &Const::PEDICURE, &Const::FISH_SPA, &Const::ESSENTITAL_OILS, &Const::FOOT_MASSAGE,
          &Const::FOOT_DECORATION, &Const::PREVIEW_SCENE, &Const::GALERY_SCENE})
        EXPECT_TRUE(w.Open(*scene)) << *scene;
}

TEST(ShellScenes, StartMenuPanelsOpenAndCloseFromTheirButtons) {
    SceneFiles w;
    ASSERT_TRUE(w.Open(Const::START_SCENE));
    EXPECT_EQ(w.At("Canvas/Menu/MusicBtn")->GetComponent<Image>()->sprite,
              "art/common/btn_music_on.svg");
    // The fallback is 0, so reading 1 proves that the setting has been stored.
    EXPECT_EQ(w.engine.Prefs().GetInt(Const::SOUND, 0), 1);

    w.Click("Canvas/Menu/SoundBtn");
    EXPECT_EQ(w.At("Canvas/Menu/SoundBtn")->GetComponent<Image>()->sprite,
              "art/common/btn_sound_off.svg");
    // The fallback is now -1, so 0 can only be the stored "off" and not a missing key.
    EXPECT_EQ(w.engine.Prefs().GetInt(Const::SOUND, -1), 0);

    w.Click("Canvas/Menu/MenuButton");
    w.Click("Canvas/Menu/MenuMenu/Licences");
    EXPECT_TRUE(w.Active("Canvas/Licenses"));
    EXPECT_TRUE(w.Active("Canvas/Menu")) << "the licences lie over the menu";
    w.Click("Canvas/Licenses/Back");
    EXPECT_FALSE(w.Active("Canvas/Licenses"));

    // The side menu is not pressed open again: Click needs its target shown, so this also proves
    // that closing the licences left it open.
    w.Click("Canvas/Menu/MenuMenu/HowToPlay");
    EXPECT_TRUE(w.Active("Canvas/HowToPlay"));
    // Unlike the licences, this panel takes the menu's place. The click on the exit button below
    // works only if Back has brought the menu back.
    EXPECT_FALSE(w.Active("Canvas/Menu"));
    w.Click("Canvas/HowToPlay/Back");

    w.Click("Canvas/Menu/ExitButton");
    // The exit dialog comes a moment after the press, so a single frame would be too short.
    w.driver.Seconds(0.3f);
    EXPECT_TRUE(w.Active("Canvas/Exit"));
    w.Click("Canvas/Exit/No");
    EXPECT_TRUE(w.Active("Canvas/Menu"));

    w.Click("Canvas/Menu/Play");
    EXPECT_EQ(w.Scene(), Const::CHOOSE_LVL);
}

TEST(ShellScenes, LevelSelectionOpensTheUnlockedLevelsOnly) {
    SceneFiles w;
    // Set before the scene opens, so that it is in place when the buttons are set up. With 3,
    // levels 1 to 3 can be pressed and 4 to 7 show their lock.
    w.engine.Prefs().SetInt(Const::LEVEL_UNLOCKED, 3);
    ASSERT_TRUE(w.Open(Const::CHOOSE_LVL));
    for (int level = 1; level <= 7; ++level) {
        std::string path = "Canvas/Levels/Level" + std::to_string(level);
        EXPECT_EQ(w.At(path)->GetComponent<Button>()->interactable, level <= 3) << path;
        EXPECT_EQ(w.Active(path + "/Lock"), level > 3) << path;
    }
    w.Click("Canvas/Levels/Level2");
    // The two waits close in on a delay of three seconds: after 2.9 the selection must still be
    // there, and 0.2 later the level must have opened.
    w.driver.Seconds(2.9f);
    EXPECT_EQ(w.Scene(), Const::CHOOSE_LVL);
    w.driver.Seconds(0.2f);
    EXPECT_EQ(w.Scene(), Const::SMELLY_FOOT);
}

TEST(ShellScenes, LevelControlsPauseInTheirDialogsAndLeaveForTheStartMenu) {
    SceneFiles w;
    ASSERT_TRUE(w.Open(Const::SMELLY_FOOT));
    EXPECT_FALSE(w.Active("Canvas/Controls/Next")) << "shown by the level's last stage only";

    w.Click("Canvas/Controls/BackButton");
    EXPECT_TRUE(w.Active("Canvas/Controls/Back"));
    // Game time stands still while the dialog is open, yet the driver's frames still run, so the
    // answer buttons go on working.
    EXPECT_EQ(w.engine.Time().timeScale, 0);
    w.Click("Canvas/Controls/Back/No");
    EXPECT_FALSE(w.Active("Canvas/Controls/Back"));
    EXPECT_EQ(w.engine.Time().timeScale, 1);

    w.Click("Canvas/Controls/QuitButton");
    EXPECT_TRUE(w.Active("Canvas/Controls/Quit"));
    // The back key needs a frame after it before its effect can be checked, as Click gives a
    // button.
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_FALSE(w.Active("Canvas/Controls/Quit")) << "the back key answers no";

    w.Click("Canvas/Controls/QuitButton");
    w.Click("Canvas/Controls/Quit/Yes");
    EXPECT_EQ(w.Scene(), Const::START_SCENE);
    // The time scale belongs to the engine and outlives the scene; left at 0, it would freeze the
    // start menu.
    EXPECT_EQ(w.engine.Time().timeScale, 1);
}

TEST(ShellScenes, BackFromALevelShowsItsEffectAndReturnsAfterSixSeconds) {
    SceneFiles w;
    ASSERT_TRUE(w.Open(Const::PEDICURE));
    w.Click("Canvas/Controls/BackButton");
    w.Click("Canvas/Controls/Back/Yes");
    EXPECT_TRUE(w.Active("Effects/BackEffect"));
    // The waits put the change between 5.9 and 6.1 seconds. It leads from the pedicure, level 3,
    // to the smelly foot, level 2.
    w.driver.Seconds(5.9f);
    EXPECT_EQ(w.Scene(), Const::PEDICURE);
    w.driver.Seconds(0.2f);
    EXPECT_EQ(w.Scene(), Const::SMELLY_FOOT);
}

// Records the reminders the start menu asks for.
struct ReminderPlugin : NotificationPlugin {
    // One entry for each request, so the size counts them.
    std::vector<std::string> titles;
    AlarmReceiverRef NewAlarmReceiver() override { return {}; }
    void SetNotificationWithThreeDayRepetition(const std::string& title, const std::string&,
                                               ActivityRef) override {
        titles.push_back(title);
    }
};

// The reminder is asked for each time the start menu starts, with its sub-menu closed, not only
// once a parent opens the sub-menu where the store buttons are.
TEST(ShellScenes, TheStartMenuSchedulesTheReminderEachTimeItStarts) {
    SceneFiles w;
    auto reminders = std::make_shared<ReminderPlugin>();
    // Installed before the scene opens, because the request is made as the menu starts. The test
    // keeps its own pointer to read the titles afterwards.
    w.engine.SetService<NotificationPlugin>(reminders);
    ASSERT_TRUE(w.Open(Const::START_SCENE));
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(reminders->titles.size(), 1u);
    EXPECT_EQ(reminders->titles[0], "Velmora");
    // Leaving for the level selection makes the menu start anew. A total of two shows that the
    // second start asked once more and the level selection did not ask.
    ASSERT_TRUE(w.Open(Const::CHOOSE_LVL));
    ASSERT_TRUE(w.Open(Const::START_SCENE));
    EXPECT_EQ(reminders->titles.size(), 2u);
}

}  // namespace
}  // namespace velmora::testing
