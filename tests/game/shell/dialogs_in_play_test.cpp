// The quit and back dialogs of every care level and of the preview, on the shipped scenes at
// the screen shapes the game supports: while one is open, every press anywhere in the game's
// view lands on the dialog, so no tool, control or photo button behind it can be used.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui_input.h"
#include "platform/core/ui_layout.h"
#include "support/screen_points.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

struct Dialog {
    const char* open;
    const char* close;
    const char* path;
};
const Dialog DIALOGS[] = {{"@UiLevels.OnQuitPress", "@UiLevels.OnNoPress", "Controls/Quit"},
                          {"@UiLevels.OnBackPress", "@UiLevels.OnBackNoPress", "Controls/Back"}};

void CheckDialogs(ShippedGame& game, const Shape& shape, const std::string& where) {
    for (const Dialog& dialog : DIALOGS) {
        ASSERT_TRUE(game.Play(std::string("click ") + dialog.open + "\n")) << game.Errors();
        GameObject* open = game.Find(dialog.path);
        ASSERT_TRUE(open && open->ActiveInHierarchy()) << where << ": " << dialog.path;
        EXPECT_EQ(PointsNotUnder(game, open), "")
            << where << " at " << shape.name << ", " << dialog.path << " open";
        ASSERT_TRUE(game.Play(std::string("click ") + dialog.close + "\n")) << game.Errors();
    }
}

TEST(DialogsInPlay, EveryPressBehindALevelsDialogLandsOnTheDialog) {
    for (const Shape& shape : SCREEN_SHAPES)
        for (int level = 1; level <= 7; ++level) {
            ShippedGame game(shape.width, shape.height);
            ASSERT_TRUE(game.EnterLevel(level)) << game.Errors();
            // The level's first tools are out before the dialogs are tried.
            ASSERT_TRUE(game.Play("wait 7\n")) << game.Errors();
            CheckDialogs(game, shape, "level " + std::to_string(level));
        }
}

TEST(DialogsInPlay, ThePreviewsPhotoButtonsTakeNoPressBehindADialog) {
    for (const Shape& shape : SCREEN_SHAPES) {
        ShippedGame game(shape.width, shape.height);
        ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
        ASSERT_TRUE(game.Play("until Camera.active and Share.active timeout 5\n")) << game.Errors();
        CheckDialogs(game, shape, "preview");
    }
    // A tap where the camera button shows through the dim takes no photo: the controls and the
    // dialog stay, and "no" brings the game back.
    ShippedGame game;
    ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
    EXPECT_TRUE(
        game.Play("until Camera.active and Share.active timeout 5\n"
                  "click @UiLevels.OnQuitPress\n"
                  "tap Camera\n"
                  "tap Share\n"
                  "wait 1.5\n"
                  "until Camera.active and Share.active and Controls/Quit.active timeout 0.1\n"
                  "click @UiLevels.OnNoPress\n"
                  "until not Controls/Quit.active timeout 1\n"))
        << game.Errors();
    EXPECT_EQ(game.GetEngine().Time().timeScale, 1);
}

// The start menu's and the gallery's questions, opened with the back key.
TEST(DialogsInPlay, NothingBehindAMenuDialogTakesAPress) {
    struct Menu {
        const char* scene;
        const char* dialog;
    };
    for (const Shape& shape : SCREEN_SHAPES)
        for (const Menu& menu :
             {Menu{"StartScene", "Canvas/Exit"}, Menu{"GaleryScene", "BackMenu"}}) {
            ShippedGame game(shape.width, shape.height);
            ASSERT_TRUE(game.Open(menu.scene)) << game.Errors();
            ASSERT_TRUE(game.Play(std::string("wait 1\nkey back\nuntil ") + menu.dialog +
                                  ".active timeout 2\n"))
                << game.Errors();
            EXPECT_EQ(PointsNotUnder(game, game.Find(menu.dialog)), "")
                << menu.scene << " at " << shape.name;
        }
}

// The advertising overlay's "Loading..." caption fades out after an advertisement, possibly over
// a dialog just opened: it lies clear of every dialog's board.
TEST(DialogsInPlay, TheLoadingCaptionLiesClearOfEveryDialogBoard) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("StartScene")) << game.Errors();
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect caption = ScreenRect(camera, *game.Find("AdvertisementManager/Overlay/Caption"));
    EXPECT_FALSE(caption.Overlaps(ScreenRect(camera, *game.Find("Exit/Board")))) << "start menu";
    ShippedGame level;
    ASSERT_TRUE(level.EnterLevel(1)) << level.Errors();
    for (const Dialog& dialog : DIALOGS) {
        GameObject* board = level.Find(std::string(dialog.path) + "/Board");
        EXPECT_FALSE(caption.Overlaps(ScreenRect(camera, *board))) << dialog.path;
    }
}

// Whatever stops game time while the flash is on, the photo ends and its controls come back.
TEST(DialogsInPlay, APhotoFinishesWhileGameTimeStandsStill) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
    ASSERT_TRUE(game.Play("until Camera.active timeout 5\nclick Camera\n")) << game.Errors();
    game.GetEngine().SetTimeScale(0);
    EXPECT_TRUE(
        game.Play("until Camera.active and Share.active and Canvas/Controls.active "
                  "timeout 2\n"))
        << game.Errors();
}

}  // namespace
}  // namespace velmora::testing
