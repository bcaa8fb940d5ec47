#pragma once
// Shared by the renderer's tests: off-screen renderers on the test art, and pixel helpers.
#include <array>
#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace velmora::test {

// tests/platform/render/data, where the test art and the reference pictures live.
std::string RenderDataDir();
// A folder for files a test writes, emptied for each call.
std::string FreshOutputDir(const std::string& name);

// An off-screen renderer whose art comes from the test data and whose font is the game's.
std::unique_ptr<Renderer> MakeOffscreen(int width, int height);

std::array<int, 4> PixelAt(const RgbaImage& image, int x, int y);
// True when every channel is within tolerance of the expected colour.
bool Near(std::array<int, 4> actual, std::array<int, 4> expected, int tolerance = 3);

}  // namespace velmora::test
