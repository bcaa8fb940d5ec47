/*
 * Checks when a drawn size is rasterised exactly and when it takes a stepped raster, feeding sizes
 * frame by frame; EndFrame closes each frame.
 */
#include "platform/render/steady_sizes.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SteadySizes, ASizeMustHoldBeforeItIsRasterisedExactlyAgain) {
    SteadySizes sizes;
    int a = 0, b = 0;
    EXPECT_EQ(sizes.Fit(&a, 100, 50), RasterFit::Exact) << "first seen";
    sizes.EndFrame();
    EXPECT_EQ(sizes.Fit(&a, 101, 50), RasterFit::Stepped) << "it moved";
    sizes.EndFrame();
    // Together with the frame of the change, this makes STEADY_FRAMES stepped frames at 101x50
    // before the exact one.
    for (int frame = 1; frame < SteadySizes::STEADY_FRAMES; ++frame) {
        EXPECT_EQ(sizes.Fit(&a, 101, 50), RasterFit::Stepped) << frame;
        sizes.EndFrame();
    }
    EXPECT_EQ(sizes.Fit(&a, 101, 50), RasterFit::Exact) << "held for long enough";
    EXPECT_EQ(sizes.Fit(&b, 10, 10), RasterFit::Exact) << "another sprite has its own history";
    sizes.EndFrame();
    sizes.EndFrame();  // a frame in which neither was drawn: both forgotten
    EXPECT_EQ(sizes.Fit(&a, 300, 300), RasterFit::Exact) << "back after a frame away: new";
}

}  // namespace
}  // namespace velmora
