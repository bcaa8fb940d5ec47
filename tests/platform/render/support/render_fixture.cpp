/*
 * Gives the render tests their renderers, output folders and pixel measurements. FindInk builds on
 * PixelAt and Near to turn a frame into a bounding box, while Compare walks two frames byte by
 * byte. Folders that needn't outlive the run are collected in one shared list, which is emptied
 * from disk when the program ends.
 */
#include "platform/render/support/render_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace velmora::test {

std::string RenderDataDir() {
    return std::string(VELMORA_SOURCE_DIR) + "/tests/platform/render/data";
}

namespace {

// Removes the test folders when the test program ends.
struct OutputDirs {
    std::vector<std::filesystem::path> dirs;
    ~OutputDirs() {
        // The overload with an error code doesn't throw on a file system error, which matters in a
        // destructor at program exit.
        std::error_code ignored;
        for (const auto& dir : dirs) std::filesystem::remove_all(dir, ignored);
    }
};

OutputDirs outputDirs;

}  // namespace

std::string FreshOutputDir(const std::string& name, bool keepAfterRun) {
    // The process id keeps runs of several build folders at once apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-render-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!keepAfterRun) outputDirs.dirs.push_back(dir);
    return dir.string();
}

std::unique_ptr<Renderer> MakeOffscreen(int width, int height) {
    RendererOptions options;
    options.contentRoot = RenderDataDir();
    options.fontFile = std::string(VELMORA_SOURCE_DIR) + "/content/fonts/ComicNeue-Regular.otf";
    std::string error;
    auto renderer = Renderer::Offscreen(width, height, options, error);
    // An ASSERT can't be used in a function that returns a value, so a failure is recorded here
    // and the caller still receives the null pointer.
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

std::array<int, 4> PixelAt(const RgbaImage& image, int x, int y) {
    // Rows follow each other without padding, four bytes to a pixel. There is no range check, so x
    // and y must lie inside the image.
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Near(std::array<int, 4> actual, std::array<int, 4> expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

InkBox FindInk(const RgbaImage& image, std::array<int, 4> background, int tolerance) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (Near(PixelAt(image, x, y), background, tolerance)) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel differed. Otherwise both ends are inclusive, hence the + 1: a
    // single pixel at (5, 7) gives {5, 7, 1, 1}.
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

ImageDifference Compare(const RgbaImage& a, const RgbaImage& b, int threshold) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        return {255, 1};
    }
    uint64_t total = 0, over = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            int d = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        // A pixel counts once, by its worst channel. With 100 pixels and a single channel off by
        // 30, the share is 0.01 at threshold 24 and the mean is 30 / 400 = 0.075.
        over += worst > threshold;
    }
    double pixels = double(a.pixels.size() / 4);
    return {double(total) / (pixels * 4), double(over) / pixels};
}

}  // namespace velmora::test
