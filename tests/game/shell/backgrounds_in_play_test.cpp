// Every scene's background on the shipped content fills the whole view at the widest and the
// tallest screens the view follows (2.4:1 and 4:3), so no black strip shows at its edges.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape SHAPES[] = {{"2.4:1", 2592, 1080}, {"4:3", 1440, 1080}};

bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f &&
           outer.x + outer.w >= inner.x + inner.w - 0.5f &&
           outer.y + outer.h >= inner.y + inner.h - 0.5f;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + ", " + std::to_string(int(r.h)) + "]";
}

void ExpectCovers(ShippedGame& game, const std::string& path, const std::string& where) {
    GameObject* background = game.Find(path);
    ASSERT_TRUE(background) << where << ": no " << path;
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect view = camera.ViewRect(), drawn = ScreenRect(camera, *background);
    EXPECT_TRUE(Covers(drawn, view))
        << where << ": " << path << " " << Describe(drawn) << " in the view " << Describe(view);
}

TEST(BackgroundsInPlay, EveryScenesBackgroundFillsTheViewAtTheWidestAndTallestScreens) {
    const char* const SCENES[] = {"StartScene",         "ChooseLevelScene", "FootWashScene",
                                  "SmellyFootScene",    "PedicureScene",    "FishSpaScene",
                                  "EssentialOilsScene", "FootMassageScene", "FootDecorationScene",
                                  "FootPreviewScene",   "GaleryScene"};
    for (const Shape& shape : SHAPES) {
        // The splash's picture, and the start menu's that fades in over it.
        ShippedGame splash(shape.width, shape.height);
        const std::string at = std::string(" at ") + shape.name;
        ExpectCovers(splash, "Canvas/Picture", "SplashScene" + at);
        ExpectCovers(splash, "Canvas/Overlay", "SplashScene" + at);
        for (const char* scene : SCENES) {
            ShippedGame game(shape.width, shape.height);
            ASSERT_TRUE(game.Open(scene)) << game.Errors();
            ExpectCovers(game, "Background", scene + at);
        }
    }
}

}  // namespace
}  // namespace velmora::testing
