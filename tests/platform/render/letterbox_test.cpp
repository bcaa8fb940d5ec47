/*
 * Checks how a 1920x1080 canvas is fitted into an output of any size: one scale for both axes,
 * centred, with bars over the rest. Points and rectangles are then converted from canvas to output
 * and back, including points on the bars and an output with no area.
 */
#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct FitCase {
    const char* name;
    int width;
    int height;
    float scale;
    PixelRect viewport;
};

TEST(Letterbox, FitsTheReferenceCanvasKeepingItsShape) {
    // The scale is the smaller of width/1920 and height/1080. For 1024x768 that is 0.533 rather
    // than 0.711, so the picture is 576 high with (768 - 576) / 2 = 96 above it. The portrait case
    // gives 607.5, which becomes 608 whole pixels, leaving 656 above.
    const FitCase cases[] = {
        {"16:9 same size", 1920, 1080, 1.0f, {0, 0, 1920, 1080}},
        {"16:9 smaller", 1280, 720, 2.0f / 3, {0, 0, 1280, 720}},
        {"16:9 larger", 3840, 2160, 2.0f, {0, 0, 3840, 2160}},
        {"4:3 bars above and below", 1024, 768, 1024.0f / 1920, {0, 96, 1024, 576}},
        {"4:3 tablet", 2048, 1536, 2048.0f / 1920, {0, 192, 2048, 1152}},
        {"21:9 bars left and right", 2560, 1080, 1.0f, {320, 0, 1920, 1080}},
        {"21:9 ultrawide", 3440, 1440, 1440.0f / 1080, {440, 0, 2560, 1440}},
        {"portrait phone", 1080, 1920, 1080.0f / 1920, {0, 656, 1080, 608}},
    };
    for (const FitCase& c : cases) {
        Letterbox fit = Letterbox::Fit(c.width, c.height);
        PixelRect v = fit.Viewport();
        EXPECT_FLOAT_EQ(fit.Scale(), c.scale) << c.name;
        EXPECT_EQ(v.x, c.viewport.x) << c.name;
        EXPECT_EQ(v.y, c.viewport.y) << c.name;
        EXPECT_EQ(v.w, c.viewport.w) << c.name;
        EXPECT_EQ(v.h, c.viewport.h) << c.name;
    }
}

TEST(Letterbox, ConvertsPointsBothWays) {
    struct Case {
        int width;
        int height;
        PixelPoint reference;
        PixelPoint output;
    };
    // The canvas corners must land on the viewport's corners: at 1024x768 the lower right one is
    // at y = 96 + 576 = 672.
    const Case cases[] = {
        {1920, 1080, {960, 540}, {960, 540}},   {1024, 768, {0, 0}, {0, 96}},
        {1024, 768, {1920, 1080}, {1024, 672}}, {1024, 768, {960, 540}, {512, 384}},
        {2560, 1080, {0, 0}, {320, 0}},         {2560, 1080, {1920, 1080}, {2240, 1080}},
    };
    for (const Case& c : cases) {
        Letterbox fit = Letterbox::Fit(c.width, c.height);
        PixelPoint out = fit.ToOutput(c.reference);
        EXPECT_NEAR(out.x, c.output.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(out.y, c.output.y, 1e-3) << c.width << "x" << c.height;
        PixelPoint back = fit.ToReference(c.output);
        EXPECT_NEAR(back.x, c.reference.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(back.y, c.reference.y, 1e-3) << c.width << "x" << c.height;
    }
}

// Points on a bar are not clamped to the canvas, which is how a caller can tell them apart: y = 40
// gives (40 - 96) / 0.533 = -105, and y = 740 gives about 1207, past 1080.
TEST(Letterbox, APointOnABarIsOutsideTheCanvas) {
    Letterbox fit = Letterbox::Fit(1024, 768);
    PixelPoint top = fit.ToReference({512, 40});
    EXPECT_LT(top.y, 0);
    PixelPoint bottom = fit.ToReference({512, 740});
    EXPECT_GT(bottom.y, REFERENCE_HEIGHT);
}

TEST(Letterbox, ScalesRectangles) {
    Letterbox fit = Letterbox::Fit(1024, 768);
    PixelRect r = fit.RectToOutput({960, 0, 960, 540});
    EXPECT_FLOAT_EQ(r.x, 512);
    EXPECT_FLOAT_EQ(r.y, 96);
    EXPECT_FLOAT_EQ(r.w, 512);
    EXPECT_FLOAT_EQ(r.h, 288);
    PixelRect back = fit.RectToReference(r);
    EXPECT_FLOAT_EQ(back.w, 960);
    EXPECT_FLOAT_EQ(back.h, 540);
}

// The scale is zero here, so a plain division would give infinity or NaN. The conversion must
// return the origin instead.
TEST(Letterbox, AnEmptyOutputMapsNothing) {
    Letterbox fit = Letterbox::Fit(0, 0);
    EXPECT_EQ(fit.Scale(), 0);
    PixelPoint p = fit.ToReference({10, 10});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

}  // namespace
}  // namespace velmora
