/*
 * Checks the arithmetic that cuts a partly filled bar down to its visible piece. For each amount,
 * direction and origin it compares the rectangle to draw, in pixels, and the matching part of the
 * picture, in fractions from 0 to 1. The two must shrink together, or the picture would be
 * squeezed instead of cut.
 */
#include "platform/render/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

TEST(ComputeFilledPart, ShowsTheFilledShareFromTheOriginEdge) {
    // The bar starts away from zero, so a result that forgets its position fails. A quarter from
    // the right starts at 100 + 400 * 0.75 = 400 and takes the picture from 0.75 on; half from the
    // bottom starts at 50 + 40 * 0.5 = 70.
    const PixelRect bar{100, 50, 400, 40};
    struct Case {
        const char* name;
        float amount;
        FillMethod method;
        FillOrigin origin;
        PixelRect destination;
        PixelRect source;
    };
    // clang-format off
    const Case cases[] = {
        {"full", 1, FillMethod::Horizontal, FillOrigin::Left, {100, 50, 400, 40}, {0, 0, 1, 1}},
        {"quarter from left", 0.25f, FillMethod::Horizontal, FillOrigin::Left,
         {100, 50, 100, 40}, {0, 0, 0.25f, 1}},
        {"quarter from right", 0.25f, FillMethod::Horizontal, FillOrigin::Right,
         {400, 50, 100, 40}, {0.75f, 0, 0.25f, 1}},
        {"half from bottom", 0.5f, FillMethod::Vertical, FillOrigin::Bottom, {100, 70, 400, 20},
         {0, 0.5f, 1, 0.5f}},
        {"half from top", 0.5f, FillMethod::Vertical, FillOrigin::Top, {100, 50, 400, 20},
         {0, 0, 1, 0.5f}},
        {"over one is full", 1.7f, FillMethod::Horizontal, FillOrigin::Left, {100, 50, 400, 40},
         {0, 0, 1, 1}},
        {"vertical origin on a horizontal fill counts as left", 0.5f, FillMethod::Horizontal,
         FillOrigin::Top, {100, 50, 200, 40}, {0, 0, 0.5f, 1}},
        {"horizontal origin on a vertical fill counts as bottom", 0.5f, FillMethod::Vertical,
         FillOrigin::Right, {100, 70, 400, 20}, {0, 0.5f, 1, 0.5f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        FilledPart part = ComputeFilledPart(bar, c.amount, c.method, c.origin);
        ASSERT_FALSE(part.empty) << c.name;
        // Flattened in the same order as want, so the index in a failure message tells which value
        // is off: 0 to 3 destination, 4 to 7 source.
        const float got[8] = {part.destination.x, part.destination.y, part.destination.w,
                              part.destination.h, part.source.x,      part.source.y,
                              part.source.w,      part.source.h};
        const float want[8] = {c.destination.x, c.destination.y, c.destination.w, c.destination.h,
                               c.source.x,      c.source.y,      c.source.w,      c.source.h};
        for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << c.name << " value " << i;
    }
}

TEST(ComputeFilledPart, NothingShowsAtZeroBelowZeroOrNotANumber) {
    // NaN compares false with everything, so a plain test for amount <= 0 would let it through.
    for (float amount : {0.0f, -0.3f, float(NAN)}) {
        EXPECT_TRUE(
            ComputeFilledPart({0, 0, 10, 10}, amount, FillMethod::Horizontal, FillOrigin::Left)
                .empty)
            << amount;
    }
}

}  // namespace
}  // namespace velmora
