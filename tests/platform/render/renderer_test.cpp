/*
 * Draws on offscreen renderers and checks the pixels read back: tints, mirroring, scaled and faded
 * copies, partial fills, clips and render targets. BeginFrame clears to a colour, the draw calls
 * go to the current target inside the current clip, and ReadPixels returns that target. The clip
 * and the target are state the renderer keeps, so the tests here lift a clip once they have drawn
 * with it. Colours go in as 0 to 1 and come back as 0 to 255, with a small tolerance where
 * rasterising or blending rounds.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

using test::InkBox;
using test::Near;
using test::PixelAt;
using Pixel = std::array<int, 4>;

constexpr Rgba BLACK{0, 0, 0, 1};
constexpr Rgba WHITE{1, 1, 1, 1};

TEST(Renderer, TintMultipliesColourAndAlpha) {
    struct Case {
        Rgba tint;
        Pixel expected;
    };
    // The square is white, so over black each channel is tint times alpha times 255. In the third
    // case red is 1 * 0.5 * 255 = 127.5, taken as 128, and green 0.5 * 0.5 * 255 = 63.75, taken as
    // 64. The result stays opaque because the background is.
    const Case cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{1, 0, 0, 1}, {255, 0, 0, 255}},
        {{1, 0.5f, 0, 0.5f}, {128, 64, 0, 255}},
        {{0.2f, 0.4f, 1, 0.25f}, {13, 25, 64, 255}},
    };
    auto renderer = test::MakeOffscreen(40, 40);
    for (const Case& c : cases) {
        renderer->BeginFrame(BLACK);
        renderer->DrawSprite("square.svg", {0, 0, 40, 40}, c.tint);
        EXPECT_PRED3(Near, PixelAt(renderer->ReadPixels(), 20, 20), c.expected, 3);
    }
}

TEST(Renderer, FlipXMirrorsThePicture) {
    auto renderer = test::MakeOffscreen(200, 100);
    for (bool flip : {false, true}) {
        renderer->BeginFrame(BLACK);
        renderer->DrawSprite("halves.svg", {0, 0, 200, 100}, WHITE, flip);
        RgbaImage image = renderer->ReadPixels();
        Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        // The two samples mirror each other (200 - 40 = 160), so a flip must exchange their
        // colours exactly.
        EXPECT_PRED3(Near, PixelAt(image, 40, 50), flip ? blue : red, 3) << "flip " << flip;
        EXPECT_PRED3(Near, PixelAt(image, 160, 50), flip ? red : blue, 3) << "flip " << flip;
    }
}

// A small raster drawn at another size goes through a copy scaled once: it must look like the
// art rasterised at that size, transparent where the art is, tinted and mirrored alike, and be
// the same drawn whole or cut by a clip.
TEST(Renderer, ASmallScaledSpriteLooksLikeItsArtAtThatSizeWholeOrClipped) {
    auto renderer = test::MakeOffscreen(120, 60);
    // Draws the same two flowers by either route, one plain and faded, the other mirrored and
    // tinted, so the fit and the clip are all that differ between the images compared.
    auto frame = [&](RasterFit fit, std::optional<PixelRect> clip) {
        renderer->BeginFrame({0.2f, 0.6f, 0.2f, 1});
        renderer->SetClip(clip);
        // 50 px is not a raster step, so the stepped raster is scaled.
        renderer->DrawSprite("flower.svg", {5, 5, 50, 50}, {1, 1, 1, 0.8f}, false, fit);
        renderer->DrawSprite("flower.svg", {65, 5, 50, 50}, {1, 0.5f, 0.5f, 1}, true, fit);
        renderer->SetClip(std::nullopt);
        return renderer->ReadPixels();
    };
    RgbaImage scaled = frame(RasterFit::Stepped, std::nullopt);
    RgbaImage exact = frame(RasterFit::Exact, std::nullopt);
    // The two routes smooth the art's edges differently, so the images are compared by overall
    // difference and not pixel by pixel.
    test::ImageDifference difference = test::Compare(scaled, exact);
    EXPECT_LT(difference.meanAbsolute, 3) << "the scaled copy looks like the art at 50 px";
    EXPECT_LT(difference.shareOver, 0.03);
    // The background itself: 0.2 * 255 = 51 and 0.6 * 255 = 153.
    EXPECT_PRED3(Near, PixelAt(scaled, 2, 2), (Pixel{51, 153, 51, 255}), 2)
        << "transparent around the art";
    // The clip spans x 20 to 90 and y 0 to 40, cutting through both flowers (x 5 to 55 and 65 to
    // 115). Inside it the pixels must be equal without tolerance, so a cut sprite has to sample
    // its copy at the same places as a whole one.
    RgbaImage clipped = frame(RasterFit::Stepped, PixelRect{20, 0, 70, 40});
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 90; ++x)
            ASSERT_EQ(PixelAt(clipped, x, y), PixelAt(scaled, x, y)) << x << "," << y;
}

// A small sprite fading out is drawn from a copy carrying its alpha in steps: over a plain
// background it must still come out as the unfaded sprite mixed with the background in
// proportion to its alpha (a step off at most), its colour tint kept, clipped or not.
TEST(Renderer, AFadingSmallSpriteMixesWithWhatIsBelowInProportionToItsAlpha) {
    struct Case {
        Rgba tint;
        std::optional<PixelRect> clip;
    };
    const Case cases[] = {
        {{1, 1, 1, 0.1f}, std::nullopt},
        {{1, 1, 1, 0.37f}, std::nullopt},
        {{1, 1, 1, 0.5f}, PixelRect{12, 0, 20, 40}},
        {{1, 0.5f, 0.2f, 0.5f}, std::nullopt},
        {{1, 1, 1, 0.96f}, std::nullopt},
    };
    constexpr Rgba GREY{0.3f, 0.5f, 0.7f, 1};
    // GREY in bytes, rounded: 0.3 * 255 = 76.5 becomes 77.
    const Pixel grey{77, 128, 179, 255};
    auto renderer = test::MakeOffscreen(40, 40);
    auto frame = [&](Rgba tint, std::optional<PixelRect> clip) {
        renderer->BeginFrame(GREY);
        renderer->SetClip(clip);
        renderer->DrawSprite("flower.svg", {3, 3, 34, 34}, tint);  // scaled: 34 is not a step
        renderer->SetClip(std::nullopt);
        return renderer->ReadPixels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint.a);
        // The reference keeps the colour tint and sets only the alpha to 1, so the fade is the
        // single difference.
        RgbaImage unfaded = frame({c.tint.r, c.tint.g, c.tint.b, 1}, c.clip);
        RgbaImage faded = frame(c.tint, c.clip);
        int worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                Pixel whole = PixelAt(unfaded, x, y), got = PixelAt(faded, x, y);
                for (int i = 0; i < 3; ++i) {
                    // With alpha 0.37, a white pixel over the background's red of 77 should give
                    // 77 + 0.37 * (255 - 77), about 142.9. Where the sprite is transparent or
                    // clipped away, whole equals grey and the formula expects the plain
                    // background.
                    double expected = grey[i] + c.tint.a * (whole[i] - grey[i]);
                    worst = std::max(worst, int(std::lround(std::abs(got[i] - expected))));
                }
            }
        // Half a step of the fade over the largest contrast (255 / 32), and rounding.
        EXPECT_LE(worst, 10);
    }
}

TEST(Renderer, FilledSpriteShowsOnlyTheFilledShare) {
    struct Case {
        const char* name;
        float amount;
        FillMethod method;
        FillOrigin origin;
        InkBox ink;  // of the white bar drawn over 0,0,100,100 on black
    };
    // The fill grows from its origin, and y runs downwards: 30% from the right starts at x = 70,
    // and 60% from the bottom starts at y = 40. An empty fill leaves no ink, which reads as a box
    // of zeros.
    const Case cases[] = {
        {"30% from left", 0.3f, FillMethod::Horizontal, FillOrigin::Left, {0, 0, 30, 100}},
        {"30% from right", 0.3f, FillMethod::Horizontal, FillOrigin::Right, {70, 0, 30, 100}},
        {"60% from bottom", 0.6f, FillMethod::Vertical, FillOrigin::Bottom, {0, 40, 100, 60}},
        {"60% from top", 0.6f, FillMethod::Vertical, FillOrigin::Top, {0, 0, 100, 60}},
        {"full", 1.0f, FillMethod::Horizontal, FillOrigin::Left, {0, 0, 100, 100}},
        {"empty", 0.0f, FillMethod::Horizontal, FillOrigin::Left, {0, 0, 0, 0}},
    };
    auto renderer = test::MakeOffscreen(100, 100);
    for (const Case& c : cases) {
        renderer->BeginFrame(BLACK);
        renderer->DrawFilled("square.svg", {0, 0, 100, 100}, WHITE, c.amount, c.method, c.origin);
        InkBox ink = test::FindInk(renderer->ReadPixels(), {0, 0, 0, 255});
        // The start must be exact, while the size may be one pixel off from rounding the filled
        // edge.
        EXPECT_EQ(ink.x, c.ink.x) << c.name;
        EXPECT_EQ(ink.y, c.ink.y) << c.name;
        EXPECT_NEAR(ink.w, c.ink.w, 1) << c.name;
        EXPECT_NEAR(ink.h, c.ink.h, 1) << c.name;
    }
    // All six fills used the same size, so the amount only cuts the raster. If it were part of
    // what identifies a raster, an animated bar would make a new one at each step.
    EXPECT_EQ(renderer->Svgs().RasterCount(), 1u) << "a growing bar keeps one raster";
}

TEST(Renderer, RectanglesBlendByTheirAlpha) {
    auto renderer = test::MakeOffscreen(20, 20);
    renderer->BeginFrame(WHITE);
    renderer->DrawRect({0, 0, 10, 20}, {0, 0, 1, 0.5f});
    RgbaImage image = renderer->ReadPixels();
    // Half blue over white: red and green drop to 255 * 0.5 = 127.5 and blue stays at 255.
    EXPECT_PRED3(Near, PixelAt(image, 5, 10), (Pixel{127, 127, 255, 255}), 2);
    EXPECT_PRED3(Near, PixelAt(image, 15, 10), (Pixel{255, 255, 255, 255}), 0);
}

TEST(Renderer, ABrokenPictureDrawsAMagentaChecker) {
    Log::SetEcho(false);
    auto renderer = test::MakeOffscreen(64, 64);
    renderer->BeginFrame(WHITE);
    // Green is chosen because magenta has none: if the tint were applied, the magenta squares
    // would turn black.
    renderer->DrawSprite("malformed.svg", {0, 0, 64, 64}, {0, 1, 0, 1});
    Log::SetEcho(true);
    RgbaImage image = renderer->ReadPixels();
    int magenta = 0, dark = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Pixel p = PixelAt(image, x, y);
            magenta += Near(p, {255, 0, 255, 255}, 2);
            dark += Near(p, {32, 32, 32, 255}, 2);
        }
    }
    EXPECT_EQ(magenta + dark, 64 * 64) << "only the checker's two colours, whatever the tint";
    // A third or more of each colour shows a pattern and not a plain fill.
    EXPECT_GT(magenta, 64 * 64 / 3);
    EXPECT_GT(dark, 64 * 64 / 3);
}

TEST(Renderer, ClipKeepsDrawingInsideTheRectangle) {
    auto renderer = test::MakeOffscreen(100, 100);
    renderer->BeginFrame(BLACK);
    // The rectangle is x, y, width, height and not two corners: it ends at x = 60 and y = 80.
    renderer->SetClip(PixelRect{20, 30, 40, 50});
    renderer->DrawRect({0, 0, 100, 100}, WHITE);
    renderer->SetClip(std::nullopt);
    InkBox ink = test::FindInk(renderer->ReadPixels(), {0, 0, 0, 255});
    EXPECT_EQ(ink.x, 20);
    EXPECT_EQ(ink.y, 30);
    EXPECT_EQ(ink.w, 40);
    EXPECT_EQ(ink.h, 50);
}

TEST(Renderer, TargetsDrawApartFromTheScreen) {
    auto renderer = test::MakeOffscreen(50, 40);
    renderer->BeginFrame({0, 0, 1, 1});
    RenderTargetId target = renderer->CreateTarget(30, 20);
    ASSERT_FALSE(target.IsScreen());
    EXPECT_EQ(test::PixelAt(renderer->ReadPixels(), 0, 0), (Pixel{0, 0, 255, 255}))
        << "making a target leaves the screen current";

    ASSERT_TRUE(renderer->SetTarget(target));
    // The output size follows the current target, so code that lays out by it must ask again after
    // a switch.
    EXPECT_EQ(renderer->OutputWidth(), 30);
    EXPECT_EQ(renderer->OutputHeight(), 20);
    RgbaImage fresh = renderer->ReadPixels();
    // Alpha 0 and not opaque black, so a target copied elsewhere hides nothing where it was not
    // drawn on.
    EXPECT_EQ(PixelAt(fresh, 29, 19), (Pixel{0, 0, 0, 0})) << "a new target is transparent";
    renderer->DrawRect({0, 0, 15, 20}, {1, 0, 0, 1});
    RgbaImage drawn = renderer->ReadPixels();
    ASSERT_EQ(drawn.width, 30);
    ASSERT_EQ(drawn.height, 20);
    EXPECT_EQ(PixelAt(drawn, 5, 5), (Pixel{255, 0, 0, 255}));

    // The target is still the current one here; destroying it has to bring the screen back, or
    // later draws would have nowhere to go.
    renderer->DestroyTarget(target);
    EXPECT_TRUE(renderer->CurrentTarget().IsScreen());
    EXPECT_FALSE(renderer->SetTarget(target)) << "a destroyed target reads as gone";
    // No BeginFrame has come in between, so this is the blue from the start of the test, kept
    // while the target was in use.
    RgbaImage screen = renderer->ReadPixels();
    EXPECT_EQ(screen.width, 50);
    EXPECT_EQ(PixelAt(screen, 5, 5), (Pixel{0, 0, 255, 255})) << "the screen was not drawn on";
}

TEST(Renderer, OffscreenRejectsAnEmptySize) {
    std::string error;
    EXPECT_FALSE(Renderer::Offscreen(0, 10, {}, error));
    // The message gives the size as width x height.
    EXPECT_NE(error.find("0x10"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
