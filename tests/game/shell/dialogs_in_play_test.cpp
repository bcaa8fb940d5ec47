// The quit and back dialogs of every care level and of the preview, on the shipped scenes at
// the screen shapes the game supports: while one is open, every press anywhere in the game's
// view lands on the dialog, so no tool, control or photo button behind it can be used.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui_input.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape SHAPES[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"21:9", 2520, 1080}};

struct Dialog {
    const char* open;
    const char* close;
    const char* path;
};
const Dialog DIALOGS[] = {{"@UiLevels.OnQuitPress", "@UiLevels.OnNoPress", "Controls/Quit"},
                          {"@UiLevels.OnBackPress", "@UiLevels.OnBackNoPress", "Controls/Back"}};

bool IsUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// Every point of a grid over the game's view is taken by the open dialog; the points that are
// not are listed, with what took them.
std::string PointsNotOnDialog(ShippedGame& game, const GameObject* dialog) {
    std::string missed;
    const Rect view = game.GetEngine().MainCamera().ViewRect();
    const int columns = 24, rows = 14;
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j) {
            Vec2 p{view.x + (view.w - 1) * (i / float(columns)),
                   view.y + (view.h - 1) * (j / float(rows))};
            GameObject* hit = game.GetEngine().Ui().HitTest(p);
            if (!IsUnder(hit, dialog))
                missed += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ": " +
                          (hit ? hit->Path() : std::string("the world")) + ")";
        }
    return missed;
}

void CheckDialogs(ShippedGame& game, const Shape& shape, const std::string& where) {
    for (const Dialog& dialog : DIALOGS) {
        ASSERT_TRUE(game.Play(std::string("click ") + dialog.open + "\n")) << game.Errors();
        GameObject* open = game.Find(dialog.path);
        ASSERT_TRUE(open && open->ActiveInHierarchy()) << where << ": " << dialog.path;
        EXPECT_EQ(PointsNotOnDialog(game, open), "")
            << where << " at " << shape.name << ", " << dialog.path << " open";
        ASSERT_TRUE(game.Play(std::string("click ") + dialog.close + "\n")) << game.Errors();
    }
}

TEST(DialogsInPlay, EveryPressBehindALevelsDialogLandsOnTheDialog) {
    for (const Shape& shape : SHAPES)
        for (int level = 1; level <= 7; ++level) {
            ShippedGame game(shape.width, shape.height);
            ASSERT_TRUE(game.EnterLevel(level)) << game.Errors();
            // The level's first tools are out before the dialogs are tried.
            ASSERT_TRUE(game.Play("wait 7\n")) << game.Errors();
            CheckDialogs(game, shape, "level " + std::to_string(level));
        }
}

TEST(DialogsInPlay, ThePreviewsPhotoButtonsTakeNoPressBehindADialog) {
    for (const Shape& shape : SHAPES) {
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
    for (const Shape& shape : SHAPES)
        for (const Menu& menu :
             {Menu{"StartScene", "Canvas/Exit"}, Menu{"GaleryScene", "BackMenu"}}) {
            ShippedGame game(shape.width, shape.height);
            ASSERT_TRUE(game.Open(menu.scene)) << game.Errors();
            ASSERT_TRUE(game.Play(std::string("wait 1\nkey back\nuntil ") + menu.dialog +
                                  ".active timeout 2\n"))
                << game.Errors();
            EXPECT_EQ(PointsNotOnDialog(game, game.Find(menu.dialog)), "")
                << menu.scene << " at " << shape.name;
        }
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The advertising overlay's "Loading..." caption fades out after an advertisement, possibly over
// a dialog just opened: it lies clear of every dialog's board.
TEST(DialogsInPlay, TheLoadingCaptionLiesClearOfEveryDialogBoard) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("StartScene")) << game.Errors();
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect caption = ScreenRect(camera, *game.Find("AdvertisementManager/Overlay/Caption"));
    EXPECT_FALSE(Overlap(caption, ScreenRect(camera, *game.Find("Exit/Board")))) << "start menu";
    ShippedGame level;
    ASSERT_TRUE(level.EnterLevel(1)) << level.Errors();
    for (const Dialog& dialog : DIALOGS) {
        GameObject* board = level.Find(std::string(dialog.path) + "/Board");
        EXPECT_FALSE(Overlap(caption, ScreenRect(camera, *board))) << dialog.path;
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
