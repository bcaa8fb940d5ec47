// The shipped scenes' world backgrounds cover the 16:9 view exactly: art drawn larger than the
// screen costs rasterising and copying pixels nobody sees, and crops the picture's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/scene_list.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

TEST(Backgrounds, EveryShippedBackgroundFillsTheViewAtItsOwnSize) {
    std::vector<Fault> faults;
    auto list = ReadSceneList(VELMORA_SOURCE_DIR "/content", faults);
    ASSERT_TRUE(list) << JoinFaults(faults);
    Engine engine;
    engine.MainCamera().SetScreenSize(1920, 1080);
    int backgrounds = 0;
    for (const SceneListEntry& entry : list->scenes) {
        Scene scene(engine, entry.name, 0);
        LoadSceneFile(list->settings, entry.file, entry.name, scene);
        for (const auto& root : scene.Roots())
            root->Visit([&](GameObject& o) {
                auto* sprite = o.GetComponent<SpriteRenderer>();
                if (!sprite || sprite->sortingLayer != "Background") return;
                ++backgrounds;
                Rect r = ScreenRect(engine.MainCamera(), o);
                EXPECT_NEAR(r.x, 0, 0.5) << entry.name;
                EXPECT_NEAR(r.y, 0, 0.5) << entry.name;
                EXPECT_NEAR(r.w, 1920, 0.5) << entry.name << ": " << sprite->sprite;
                EXPECT_NEAR(r.h, 1080, 0.5) << entry.name << ": " << sprite->sprite;
            });
    }
    EXPECT_GE(backgrounds, 11);
}

}  // namespace
}  // namespace velmora
