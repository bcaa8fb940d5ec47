#include "platform/render/support/render_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velmora::test {

std::string RenderDataDir() { return std::string(VELMORA_SOURCE_DIR) + "/tests/platform/render/data"; }

std::string FreshOutputDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("velmora-render-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::unique_ptr<Renderer> MakeOffscreen(int width, int height) {
    RendererOptions options;
    options.contentRoot = RenderDataDir();
    options.fontFile = std::string(VELMORA_SOURCE_DIR) + "/content/fonts/ComicNeue-Regular.otf";
    std::string error;
    auto renderer = Renderer::Offscreen(width, height, options, error);
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

std::array<int, 4> PixelAt(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Near(std::array<int, 4> actual, std::array<int, 4> expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

}  // namespace velmora::test
