// Rasters kept in tiles: a picture drawn at its size beyond one texture's limit.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/renderer.h"
#include "platform/render/size_steps.h"
#include "platform/render/support/render_fixture.h"
#include "platform/render/svg_document.h"

namespace velmora {
namespace {

using test::PixelAt;
using Pixel = std::array<int, 4>;
constexpr Rgba BLACK{0, 0, 0, 1};
constexpr Rgba WHITE{1, 1, 1, 1};

// A picture drawn at its size beyond one texture's limit (a background on a 4K screen) is kept
// in tiles and copied one to one: the very pixels of the raster, mirrored or cut by a fill, with
// nothing resampled.
TEST(Renderer, ARasterLargerThanATextureIsDrawnInTilesAtItsOwnPixels) {
    constexpr int W = 4500, H = 120;
    static_assert(W > MAX_RASTER_SIZE);
    std::string error;
    auto doc = SvgDocument::Load(test::RenderDataDir() + "/bench_background.svg", error);
    ASSERT_TRUE(doc) << error;
    SvgRaster raster;
    ASSERT_TRUE(doc->Rasterise(W, H, raster, error)) << error;
    // The raster's pixel over black (its stretched edges are not quite opaque).
    auto expected = [&](int x, int y) {
        uint32_t p = raster.argb[size_t(y) * W + x];
        auto over = [a = int(p >> 24)](uint32_t c) { return int(c & 255) * a / 255; };
        return Pixel{over(p >> 16), over(p >> 8), over(p), 255};
    };
    struct Case {
        const char* what;
        bool flip;
        float fill;  // of the width, from the left
    } cases[] = {{"whole", false, 1}, {"mirrored", true, 1}, {"filled to 0.7", false, 0.7f}};
    auto renderer = test::MakeOffscreen(W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->BeginFrame(BLACK);
        const PixelRect all{0, 0, W, H};
        if (c.fill < 1) {
            renderer->DrawFilled("bench_background.svg", all, WHITE, c.fill, FillMethod::Horizontal,
                                 FillOrigin::Left, RasterFit::Exact);
        } else {
            renderer->DrawSprite("bench_background.svg", all, WHITE, c.flip, RasterFit::Exact);
        }
        RgbaImage image = renderer->ReadPixels();
        const int filled = int(std::lround(c.fill * W));
        int wrong = 0;
        for (int y = 0; y < H; y += 7) {
            for (int x = 0; x < W; ++x) {
                Pixel want =
                    x >= filled ? Pixel{0, 0, 0, 255} : expected(c.flip ? W - 1 - x : x, y);
                wrong += !test::Near(PixelAt(image, x, y), want, 2);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    SDL_Texture* first = renderer->Svgs().Texture("bench_background.svg", W, H, RasterFit::Exact);
    ASSERT_NE(renderer->Svgs().Tiles(first), nullptr);
    EXPECT_GT(renderer->Svgs().Tiles(first)->size(), 1u);
    EXPECT_EQ(renderer->ScaledCopyCount(), 0u);
    EXPECT_TRUE(renderer->ClipsExactly("bench_background.svg", {0, 0, W, H}, RasterFit::Exact));
}

}  // namespace
}  // namespace velmora
