// The preview's Saved! and not-kept signs on the shipped scene, at every screen shape: each keeps
// beside the camera button where it shows on the 16:9 screen, never drifting over the feet.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

struct Offset {
    float dx, dy;  // from the camera button's corner to the sign's, in camera-button sizes
};

Offset SignOffset(ShippedGame& game, const char* sign) {
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect button = ScreenRect(camera, *game.Find("Care/Ui/Camera"));
    const Rect shown = ScreenRect(camera, *game.Find(sign));
    return {(shown.x + shown.w - button.x - button.w) / button.w,
            (shown.y + shown.h - button.y - button.h) / button.h};
}

TEST(PhotoSignsInPlay, TheSignsKeepBesideTheCameraOnEveryScreenShape) {
    struct Size {
        int width, height;
    };
    Offset saved16x9{}, notKept16x9{};
    for (Size size : {Size{1920, 1080}, Size{2340, 1080}, Size{2520, 1080}, Size{1600, 1200},
                      Size{1440, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ShippedGame game(size.width, size.height);
        ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
        ASSERT_TRUE(
            game.Play("until Camera.active timeout 5\nclick Camera\n"
                      "until SavedSign.active timeout 3\n"))
            << game.Errors();
        const Offset saved = SignOffset(game, "Care/Ui/SavedSign");
        const Offset notKept = SignOffset(game, "Care/Ui/NotKeptSign");
        if (size.width == 1920) {
            saved16x9 = saved;
            notKept16x9 = notKept;
            continue;
        }
        EXPECT_NEAR(saved.dx, saved16x9.dx, 0.02f);
        EXPECT_NEAR(saved.dy, saved16x9.dy, 0.02f);
        EXPECT_NEAR(notKept.dx, notKept16x9.dx, 0.02f);
        EXPECT_NEAR(notKept.dy, notKept16x9.dy, 0.02f);
    }
}

}  // namespace
}  // namespace velmora::testing
