// The gallery on the shipped scenes, as a child meets it: an empty gallery says how to fill it,
// and the full-size photo view lies in front of every other control at the screen shapes the
// game supports, with a close control as big as the other buttons.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui_layout.h"
#include "support/screen_points.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// Takes a photo in the preview scene, then opens the gallery with it.
bool OpenGalleryWithAPhoto(ShippedGame& game) {
    if (!game.Open("FootPreviewScene") ||
        !game.Play("until Camera.active timeout 5\ntap Camera\nwait 2\nuntil Camera.active\n"))
        return false;
    game.GetEngine().Scenes().LoadScene("GaleryScene");
    return game.Play("until scene == GaleryScene timeout 10\nframes 2\n");
}

TEST(GalleryInPlay, AnEmptyGallerySaysHowToTakeAPhotoAndAFullOneDoesNot) {
    ShippedGame empty;
    ASSERT_TRUE(empty.Open("GaleryScene")) << empty.Errors();
    EXPECT_TRUE(empty.Play("until Photos/Empty.active timeout 1\n")) << empty.Errors();

    ShippedGame full;
    ASSERT_TRUE(OpenGalleryWithAPhoto(full)) << full.Errors();
    EXPECT_TRUE(full.Play("until not Photos/Empty.active timeout 1\n")) << full.Errors();
}

// While the photo is shown, a press anywhere in the view lands on the photo view: the back and
// quit buttons and the cross-promotion tile behind its dim take none.
TEST(GalleryInPlay, ThePhotoViewTakesEveryPressInFrontOfTheGallerysControls) {
    for (const Shape& shape : SCREEN_SHAPES) {
        ShippedGame game(shape.width, shape.height);
        ASSERT_TRUE(OpenGalleryWithAPhoto(game)) << game.Errors();
        // The tile shows once the plug-in's offers have come.
        ASSERT_TRUE(
            game.Play("until Controls/CrossPromo.active timeout 10\n"
                      "tap List/PhotoButton\n"
                      "until Preview.active timeout 2\n"))
            << game.Errors();
        const GameObject* view = game.Find("Preview");
        EXPECT_EQ(PointsNotUnder(game, view), "") << shape.name;
        // A tap where the back button shows through opens no dialog; the close control closes.
        EXPECT_TRUE(
            game.Play("tap Controls/BackButton\nframes 2\n"
                      "until not BackMenu.active and Preview.active timeout 0.1\n"
                      "click @UiGalery.OnPreviewPress\n"
                      "until not Preview.active timeout 1\n"))
            << shape.name << ": " << game.Errors();
    }
}

TEST(GalleryInPlay, ThePhotoViewsCloseControlIsAsBigAsTheBackButton) {
    ShippedGame game;
    ASSERT_TRUE(OpenGalleryWithAPhoto(game)) << game.Errors();
    ASSERT_TRUE(game.Play("tap List/PhotoButton\nuntil Preview.active timeout 2\n"))
        << game.Errors();
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect close = ScreenRect(camera, *game.Find("Preview/Close"));
    const Rect back = ScreenRect(camera, *game.Find("Controls/BackButton"));
    EXPECT_GE(close.w, back.w);
    EXPECT_GE(close.h, back.h);
    // It stays inside the view.
    const Rect view = camera.ViewRect();
    EXPECT_GE(close.x, view.x);
    EXPECT_LE(close.x + close.w, view.x + view.w);
    EXPECT_GE(close.y, view.y);
}

}  // namespace
}  // namespace velmora::testing
