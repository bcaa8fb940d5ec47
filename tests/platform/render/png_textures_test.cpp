/*
 * Checks how PNG pictures reach the renderer: which paths count as PNG, which file each path
 * means, and what is drawn when the file can't be read. The drawing tests go through an offscreen
 * renderer, one with a photo written just before, one with a missing and a damaged file whose log
 * lines are counted.
 */
#include "platform/render/png_textures.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

using test::Near;
using test::PixelAt;
using Pixel = std::array<int, 4>;

TEST(PngTextures, KnowsWhichPathsArePicturesAndWhereTheirFilesAre) {
    struct Case {
        const char* path;
        bool png;
        const char* file;  // with the content folder "content"
    };
    // The ending is matched without regard to case and needs its dot. A file URL loses its scheme
    // and has its %20 decoded, but malformed escapes such as %zz and %2 stay as they are. Absolute
    // paths are kept, and relative ones go below the content folder.
    const Case cases[] = {
        {"file:///sd/DCIM/Velmora/Velmora%202026-12-23-093000.png", true,
         "/sd/DCIM/Velmora/Velmora 2026-12-23-093000.png"},
        {"file:///sd/Velmora 2026.PNG", true, "/sd/Velmora 2026.PNG"},
        {"file:///odd/100%zz%2.png", true, "/odd/100%zz%2.png"},
        {"/home/me/Pictures/Velmora/a.png", true, "/home/me/Pictures/Velmora/a.png"},
        {"art/common/photo_frame.png", true, "content/art/common/photo_frame.png"},
        {"art/feet/feet.svg", false, "content/art/feet/feet.svg"},
        {"png", false, "content/png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PngTextures::IsPngPath(c.path), c.png) << c.path;
        EXPECT_EQ(PngTextures::FileOf(c.path, "content"), c.file) << c.path;
    }
}

TEST(PngTextures, APhotoIsDrawnAsASprite) {
    std::string dir = test::FreshOutputDir("png-sprite");
    // Red for x below 20 and blue from there on, so a mirrored or shifted photo gives wrong
    // colours.
    RgbaImage photo{40, 30, {}};
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            photo.pixels.insert(photo.pixels.end(),
                                {uint8_t(x < 20 ? 255 : 0), 0, uint8_t(x < 20 ? 0 : 255), 255});
        }
    }
    std::string path = dir + "/Velmora 2026-12-23-093000.png";
    ASSERT_TRUE(WritePngFile(photo, path).ok);
    // The file name has a space and the URL has %20, so the photo is found just when the escape is
    // decoded.
    std::string url = "file://" + dir + "/Velmora%202026-12-23-093000.png";

    auto renderer = test::MakeOffscreen(100, 100);
    auto size = renderer->PictureSize(url);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(size->height, 30);
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(url, {10, 10, 80, 60}, {1, 1, 1, 1});
    RgbaImage frame = renderer->ReadPixels();
    // Drawn at twice its size from x = 10, the photo changes colour at x = 50 and ends at 90 by
    // 70. The samples at 20 and 80 lie well inside the halves, and 95, 95 is still background.
    EXPECT_PRED3(Near, PixelAt(frame, 20, 40), (Pixel{255, 0, 0, 255}), 2);
    EXPECT_PRED3(Near, PixelAt(frame, 80, 40), (Pixel{0, 0, 255, 255}), 2);
    EXPECT_EQ(PixelAt(frame, 95, 95), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(renderer->PictureAlphaAt(url, 0.5f, 0.5f), 1);
}

TEST(PngTextures, AnUnreadablePictureDrawsThePlaceholderAndIsReportedOnce) {
    Log::SetEcho(false);
    Log::Clear();
    auto renderer = test::MakeOffscreen(32, 32);
    // Two bad pictures drawn three times make six failed draws, yet two log lines are expected, in
    // the order of first use.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->DrawSprite("/no/such/photo.png", {0, 0, 32, 32}, {1, 1, 1, 1});
        renderer->DrawSprite("truncated_photo.png", {0, 0, 32, 32}, {1, 1, 1, 1});
    }
    Log::SetEcho(true);
    EXPECT_PRED3(Near, PixelAt(renderer->ReadPixels(), 2, 2), (Pixel{255, 0, 255, 255}), 2);
    std::vector<LogLine> lines = Log::Lines();
    // ASSERT guards the indexing below, which would read past the end if a line were lacking.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].message.find("/no/such/photo.png"), std::string::npos) << lines[0].message;
    EXPECT_NE(lines[1].message.find("truncated"), std::string::npos) << lines[1].message;
    EXPECT_FALSE(renderer->PictureSize("/no/such/photo.png"));
}

}  // namespace
}  // namespace velmora
