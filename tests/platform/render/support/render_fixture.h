#pragma once
// Shared by the renderer's tests: off-screen renderers on the test art, and pixel helpers.
#include <array>
#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace velmora::test {

// tests/platform/render/data, where the test art and the reference pictures live.
std::string RenderDataDir();
// A folder for files a test writes (one per name and process), emptied for each call and
// removed when the test program ends unless keepAfterRun.
std::string FreshOutputDir(const std::string& name, bool keepAfterRun = false);

// An off-screen renderer whose art comes from the test data and whose font is the game's.
std::unique_ptr<Renderer> MakeOffscreen(int width, int height);

std::array<int, 4> PixelAt(const RgbaImage& image, int x, int y);
// True when every channel is within tolerance of the expected colour.
bool Near(std::array<int, 4> actual, std::array<int, 4> expected, int tolerance = 3);

// The smallest rectangle holding every pixel that differs from the background; w = 0 if none.
struct InkBox {
    int x = 0, y = 0, w = 0, h = 0;
};
InkBox FindInk(const RgbaImage& image, std::array<int, 4> background, int tolerance = 40);

struct ImageDifference {
    double meanAbsolute = 0;  // mean over all channels of all pixels, 0..255
    double shareOver = 0;     // share of pixels with a channel off by more than the threshold
};
// Compares two pictures of the same size; both figures are 255 / 1 when the sizes differ.
ImageDifference Compare(const RgbaImage& a, const RgbaImage& b, int threshold = 24);

}  // namespace velmora::test
