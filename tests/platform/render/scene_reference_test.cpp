// A small scene of sprites, a filled bar and a label, compared with a stored picture.
// To accept a deliberate change of the picture, run the test with VELMORA_UPDATE_REFERENCES=1;
// it then writes data/scene_reference.png instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

void DrawSalonScene(Renderer& renderer) {
    renderer.BeginFrame({0.98f, 0.92f, 0.84f, 1});
    renderer.DrawRect({0, 200, 480, 70}, {0.55f, 0.78f, 0.92f, 1});
    renderer.DrawSprite("flower.svg", {20, 20, 128, 128}, {1, 1, 1, 1});
    renderer.DrawSprite("flower.svg", {170, 40, 96, 96}, {0.6f, 0.8f, 1, 1});
    renderer.DrawSprite("halves.svg", {300, 30, 160, 80}, {1, 1, 1, 0.6f}, true);
    renderer.DrawSprite("bubble.svg", {110, 90, 100, 100}, {1, 1, 1, 1});
    renderer.DrawSprite("bubble.svg", {360, 80, 70, 70}, {1, 1, 1, 0.5f});
    renderer.DrawSprite("bar_frame.svg", {40, 215, 400, 30}, {1, 1, 1, 1});
    renderer.DrawFilled("bar_fill.svg", {40, 215, 400, 30}, {1, 1, 1, 1}, 0.62f,
                        FillMethod::Horizontal, FillOrigin::Left);
    TextStyle label{
        28, {0.25f, 0.12f, 0.2f, 1}, TextAlign::Center, TextVerticalAlign::Middle, false};
    renderer.DrawText("Velmora", {280, 140, 180, 50}, label);
}

TEST(SceneReference, MatchesTheStoredPicture) {
    auto renderer = test::MakeOffscreen(480, 270);
    DrawSalonScene(*renderer);
    RgbaImage frame = renderer->ReadPixels();
    const std::string reference = test::RenderDataDir() + "/scene_reference.png";

    if (std::getenv("VELMORA_UPDATE_REFERENCES")) {
        PngWriteResult written = WritePngFile(frame, reference, PngChannels::Rgba);
        ASSERT_TRUE(written.ok) << written.error;
        GTEST_SKIP() << "wrote " << reference;
    }
    PngImage stored = ReadPngFile(reference);
    ASSERT_EQ(stored.error, "");
    test::ImageDifference diff = test::Compare(frame, stored.image);
    // Small differences come from other library versions' anti-aliasing and glyph hinting.
    if (diff.meanAbsolute > 1.0 || diff.shareOver > 0.01) {
        std::string actual = test::FreshOutputDir("scene", true) + "/scene_actual.png";
        WritePngFile(frame, actual, PngChannels::Rgba);
        ADD_FAILURE() << "mean difference " << diff.meanAbsolute << ", share of pixels off "
                      << diff.shareOver << "; this run's picture is " << actual;
    }
}

TEST(SceneReference, TheComparisonSeesAMissingSprite) {
    auto renderer = test::MakeOffscreen(480, 270);
    DrawSalonScene(*renderer);
    RgbaImage full = renderer->ReadPixels();
    DrawSalonScene(*renderer);
    renderer->DrawRect({20, 20, 128, 128}, {0.98f, 0.92f, 0.84f, 1});  // paints the flower out
    test::ImageDifference diff = test::Compare(full, renderer->ReadPixels());
    EXPECT_GT(diff.shareOver, 0.01) << "the tolerance is tight enough to notice a lost sprite";
}

}  // namespace
}  // namespace velmora
