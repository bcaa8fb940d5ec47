// The shipped scenes' world backgrounds: their 1920x1080 frame is the 16:9 view exactly (art
// drawn larger than the screen costs rasterising pixels nobody sees and crops the picture's
// edges), and their bleed covers the whole view on every screen from 2.4:1 to 4:3.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/scene_list.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

// The art bleeds 336 px left and right and 180 px above and below its frame.
constexpr float BLEED_X = 336, BLEED_Y = 180;

struct Screen {
    int width, height;
};

template <typename Check>
int VisitBackgrounds(Engine& engine, Check check) {
    std::vector<Fault> faults;
    auto list = ReadSceneList(VELMORA_SOURCE_DIR "/content", faults);
    EXPECT_TRUE(list) << JoinFaults(faults);
    if (!list) return 0;
    int backgrounds = 0;
    for (const SceneListEntry& entry : list->scenes) {
        Scene scene(engine, entry.name, 0);
        LoadSceneFile(list->settings, entry.file, entry.name, scene);
        for (const auto& root : scene.Roots())
            root->Visit([&](GameObject& o) {
                auto* sprite = o.GetComponent<SpriteRenderer>();
                if (!sprite || sprite->sortingLayer != "Background") return;
                ++backgrounds;
                check(entry.name + ": " + sprite->sprite, ScreenRect(engine.MainCamera(), o));
            });
    }
    return backgrounds;
}

TEST(Backgrounds, EveryShippedBackgroundsFrameIsTheSixteenByNineView) {
    Engine engine;
    engine.MainCamera().SetScreenSize(1920, 1080);
    const int backgrounds = VisitBackgrounds(engine, [](const std::string& what, Rect r) {
        EXPECT_NEAR(r.x, -BLEED_X, 0.5) << what;
        EXPECT_NEAR(r.y, -BLEED_Y, 0.5) << what;
        EXPECT_NEAR(r.w, 1920 + 2 * BLEED_X, 0.5) << what;
        EXPECT_NEAR(r.h, 1080 + 2 * BLEED_Y, 0.5) << what;
    });
    EXPECT_GE(backgrounds, 11);
}

TEST(Backgrounds, EveryShippedBackgroundCoversTheViewFromTwoPointFourToOneToFourByThree) {
    for (Screen screen : {Screen{2592, 1080}, Screen{2520, 1080}, Screen{2340, 1080},
                          Screen{1440, 1080}, Screen{1600, 1200}, Screen{1280, 800}}) {
        Engine engine;
        engine.MainCamera().SetScreenSize(screen.width, screen.height);
        const Rect view = engine.MainCamera().ViewRect();
        VisitBackgrounds(engine, [&](const std::string& what, Rect r) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
            EXPECT_LE(r.x, view.x + 0.5) << what;
            EXPECT_LE(r.y, view.y + 0.5) << what;
            EXPECT_GE(r.x + r.w, view.x + view.w - 0.5) << what;
            EXPECT_GE(r.y + r.h, view.y + view.h - 0.5) << what;
        });
    }
}

}  // namespace
}  // namespace velmora
