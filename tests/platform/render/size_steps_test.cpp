/*
 * Checks how a drawn size is rounded up to a raster size, first with fixed values, then as a bound
 * over the whole range, and last for a size that pulses.
 */
#include "platform/render/size_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

// Steps are an eighth of the octave's lower end, but at least 16: 300 lies in 256..512, where the
// step is 32, and becomes 320. Sizes that aren't positive numbers give 1, and 5000 stops at 4096.
TEST(SteppedRasterSize, RoundsUpToTheStepOfItsOctave) {
    struct Case {
        float drawn;
        int raster;
    };
    const Case cases[] = {
        {0.0f, 1},     {-5.0f, 1},    {NAN, 1},        {0.4f, 16},      {16.0f, 16},
        {16.5f, 32},   {100.0f, 112}, {128.0f, 128},   {129.0f, 144},   {256.0f, 256},
        {256.2f, 288}, {300.0f, 320}, {1080.0f, 1152}, {1920.0f, 1920}, {5000.0f, 4096},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SteppedRasterSize(c.drawn), c.raster) << "drawn at " << c.drawn;
    }
}

TEST(SteppedRasterSize, NeverSmallerThanDrawnAndAtMostOneStepLarger) {
    for (float drawn = 1; drawn <= MAX_RASTER_SIZE; drawn += 0.75f) {
        int raster = SteppedRasterSize(drawn);
        ASSERT_GE(raster, std::ceil(drawn)) << drawn;
        ASSERT_LT(raster, std::ceil(drawn) + std::max(drawn / 8, float(MIN_RASTER_STEP))) << drawn;
    }
}

TEST(SteppedRasterSize, APulseWithinAStepSharesOneRaster) {
    // A hint pulse between 260 and 286 pixels stays in the 257..288 step.
    for (float drawn = 260; drawn <= 286; drawn += 0.5f) EXPECT_EQ(SteppedRasterSize(drawn), 288);
}

}  // namespace
}  // namespace velmora
