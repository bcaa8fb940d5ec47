/*
 * Draws text on an offscreen renderer, reads the pixels back and checks where ink landed, so no
 * stored reference image is needed. Each test clears the frame to white first, because ink is
 * searched for against that background. The layout tests compare the ink's box with the rectangle,
 * with tolerances since glyphs need not touch its edges. The others check the render count and the
 * log as well as the pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

using test::InkBox;

constexpr std::array<int, 4> WHITE_PIXEL{255, 255, 255, 255};

// Clears the frame on every call, so a second draw on the same renderer is measured without ink
// from the first.
InkBox DrawAndFindInk(Renderer& renderer, const std::string& text, PixelRect rect,
                      const TextStyle& style) {
    renderer.BeginFrame({1, 1, 1, 1});
    renderer.DrawText(text, rect, style);
    return test::FindInk(renderer.ReadPixels(), WHITE_PIXEL);
}

TEST(DrawText, PlacesTheTextByItsAlignment) {
    auto renderer = test::MakeOffscreen(600, 200);
    const PixelRect rect{50, 20, 500, 160};
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
    };
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top},
        {TextAlign::Center, TextVerticalAlign::Middle},
        {TextAlign::Right, TextVerticalAlign::Bottom},
    };
    for (const Case& c : cases) {
        TextStyle style{48, {0, 0, 0, 1}, c.align, c.vertical, false};
        InkBox ink = DrawAndFindInk(*renderer, "Velmora", rect, style);
        // Stops here if little or nothing was drawn, since the position checks below would then
        // measure a meaningless box.
        ASSERT_GT(ink.w, 100) << "the word is drawn";
        float centre = ink.x + ink.w / 2.0f;
        switch (c.align) {
            case TextAlign::Left:
                EXPECT_NEAR(ink.x, rect.x, 8);
                break;
            case TextAlign::Center:
                EXPECT_NEAR(centre, rect.x + rect.w / 2, 4);
                break;
            case TextAlign::Right:
                EXPECT_NEAR(ink.x + ink.w, rect.x + rect.w, 8);
                break;
        }
        switch (c.vertical) {
            case TextVerticalAlign::Top:
                EXPECT_NEAR(ink.y, rect.y, 16);
                break;
            case TextVerticalAlign::Middle:
                // The rectangle's vertical middle: 20 + 160 / 2 = 100.
                EXPECT_NEAR(ink.y + ink.h / 2.0f, 100, 12);
                break;
            case TextVerticalAlign::Bottom:
                EXPECT_NEAR(ink.y + ink.h, rect.y + rect.h, 16);
                break;
        }
    }
}

TEST(DrawText, WrapsAtTheRectangleWidthOnlyWhenAsked) {
    auto renderer = test::MakeOffscreen(400, 400);
    const std::string text = "Drag the soap onto the feet to wash them";
    const PixelRect rect{0, 0, 300, 400};
    TextStyle style{32, {0, 0, 0, 1}, TextAlign::Left, TextVerticalAlign::Top, true};
    InkBox wrapped = DrawAndFindInk(*renderer, text, rect, style);
    style.wrap = false;
    InkBox oneLine = DrawAndFindInk(*renderer, text, rect, style);

    EXPECT_LE(wrapped.x + wrapped.w, 300);
    // Compares the two heights rather than fixing a line count, which would depend on the font's
    // metrics.
    EXPECT_GT(wrapped.h, oneLine.h * 3 / 2) << "more than one line";
    EXPECT_LT(oneLine.h, 2 * 32);
    // The image is 400 wide and the rectangle ends at 300, so ink reaching 399 has passed the
    // rectangle and is cut only by the image edge.
    EXPECT_GE(oneLine.x + oneLine.w, 399) << "one line runs past the rectangle";
}

TEST(DrawText, ColourIsAppliedWithoutRenderingTheGlyphsAgain) {
    auto renderer = test::MakeOffscreen(300, 100);
    TextStyle style{40, {1, 0, 0, 1}, TextAlign::Center, TextVerticalAlign::Middle, false};
    renderer->BeginFrame({1, 1, 1, 1});
    // Only the colour changes between these draws; text, size and rectangle stay the same, so the
    // count below must remain 1.
    for (float alpha = 1; alpha > 0; alpha -= 0.1f) {
        style.color = {1, 0, 0, alpha};
        renderer->DrawText("Play", {0, 0, 300, 100}, style);
    }
    style.color = {0, 0, 1, 1};
    renderer->DrawText("Play", {0, 0, 300, 100}, style);
    EXPECT_EQ(renderer->Texts().RenderCount(), 1u);

    RgbaImage image = renderer->ReadPixels();
    InkBox ink = test::FindInk(image, WHITE_PIXEL);
    bool blueInk = false;
    // Looks for a single nearly pure blue pixel, because glyph edges blend with what lies beneath;
    // both loops end at the first match.
    for (int y = ink.y; y < ink.y + ink.h && !blueInk; ++y) {
        for (int x = ink.x; x < ink.x + ink.w && !blueInk; ++x) {
            blueInk = test::Near(test::PixelAt(image, x, y), {0, 0, 255, 255}, 10);
        }
    }
    EXPECT_TRUE(blueInk) << "the last colour shows";
}

TEST(DrawText, AMissingFontDrawsNothingAndIsReportedOnce) {
    Log::SetEcho(false);
    // Empties the log so that the count of one line below covers this test alone.
    Log::Clear();
    RendererOptions options;
    options.fontFile = "/no/such/font.otf";
    std::string error;
    auto renderer = Renderer::Offscreen(200, 100, options, error);
    ASSERT_TRUE(renderer) << error;
    TextStyle style;
    renderer->BeginFrame({1, 1, 1, 1});
    renderer->DrawText("Hello", {0, 0, 200, 100}, style);
    // The repeated draw is what tests that the failure is logged once and not per call.
    renderer->DrawText("Hello", {0, 0, 200, 100}, style);
    Log::SetEcho(true);
    EXPECT_EQ(test::FindInk(renderer->ReadPixels(), WHITE_PIXEL).w, 0);
    std::vector<LogLine> lines = Log::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("/no/such/font.otf"), std::string::npos);
}

}  // namespace
}  // namespace velmora
