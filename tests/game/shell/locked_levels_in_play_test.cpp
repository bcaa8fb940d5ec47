// The level selection on the shipped scene, drawn as the player sees it: a locked level's button
// is a solid disc with its padlock, so the sky and the clouds behind never show through it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/ui_layout.h"
#include "platform/render/png_codec.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

RgbaImage Screenshot(ShippedGame& game, const std::string& name) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("velmora-locked-" + name + ".png")).string();
    EXPECT_EQ(game.Screenshot(path), "");
    PngImage read = ReadPngFile(path);
    EXPECT_EQ(read.error, "");
    std::filesystem::remove(path);
    return read.image;
}

// Pixels inside the button's disc that change when the background behind it is taken away.
int PixelsShowingThrough(const RgbaImage& with, const RgbaImage& without, const Rect& button) {
    const float cx = button.x + button.w / 2, cy = button.y + button.h / 2;
    const float radius = 0.85f * std::min(button.w, button.h) / 2;
    int through = 0;
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
        for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
            if (std::hypot(x - cx, y - cy) > radius) continue;
            const size_t at = (size_t(y) * with.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(with.pixels[at + c]) - int(without.pixels[at + c])) > 8) {
                    ++through;
                    break;
                }
        }
    return through;
}

TEST(LockedLevelsInPlay, ALockedLevelsButtonHidesWhatLiesBehindIt) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("ChooseLevelScene")) << game.Errors();
    // The buttons have settled; only the first level is open on a fresh store.
    ASSERT_TRUE(game.Play("wait 1\nuntil Level1/Lock.activeSelf == false timeout 2\n"))
        << game.Errors();
    const RgbaImage with = Screenshot(game, "with");
    game.Find("Background")->SetActive(false);
    const RgbaImage without = Screenshot(game, "without");
    ASSERT_FALSE(with.Empty());
    ASSERT_EQ(with.width, without.width);
    const Camera& camera = game.GetEngine().MainCamera();
    for (int level = 2; level <= 7; ++level) {
        const std::string name = "Levels/Level" + std::to_string(level);
        ASSERT_TRUE(game.Find(name + "/Lock")->ActiveInHierarchy()) << name;
        EXPECT_EQ(PixelsShowingThrough(with, without, ScreenRect(camera, *game.Find(name))), 0)
            << name;
    }
}

}  // namespace
}  // namespace velmora::testing
