// Sizes far past any screen (a picture declaring 1e20 pixels, a sprite scaled a million times)
// are refused or held to a bound before any arithmetic overflows or any memory is asked for.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/damage_region.h"
#include "platform/render/svg_document.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

TEST(SizeGuards, APictureDeclaringAVastSizeIsRefusedWhenLoaded) {
    test::TempDir dir("size-guards");
    // The three declare their size in different ways: a width that fits no integer type, a height
    // one past 16384, and a viewBox alone, with no width or height to go by.
    for (const char* size : {"width=\"1e20\" height=\"10\"", "width=\"10\" height=\"16385\"",
                             "viewBox=\"0 0 3e9 3e9\""}) {
        dir.Write("vast.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + size +
                                  "><rect width=\"5\" height=\"5\"/></svg>");
        std::string error;
        EXPECT_EQ(SvgDocument::Load((dir / "vast.svg").string(), error), nullptr) << size;
        EXPECT_NE(error.find("a side"), std::string::npos) << error;
    }
}

// A picture that fans out through <use> is refused before the rasteriser sees it.
TEST(SizeGuards, APictureThatFansOutWithoutEndIsRefusedWhenLoaded) {
    test::TempDir dir("size-guards");
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    // Each level refers four times to the one below, so the single use of l15 stands for 4^15, or
    // about 1.07 billion, rectangles, from a file with only 61 use elements. The limit of 100000
    // is already passed at level 9, with 262144. No level refers to itself or a higher one, so
    // this is growth and not a cycle.
    for (int level = 1; level <= 15; ++level) {
        svg += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 4; ++i) svg += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
        svg += "</g>";
    }
    dir.Write("fan.svg", svg + "</defs><use href=\"#l15\"/></svg>");
    std::string error;
    EXPECT_EQ(SvgDocument::Load((dir / "fan.svg").string(), error), nullptr);
    EXPECT_NE(error.find("more than 100000 elements"), std::string::npos) << error;
}

TEST(SizeGuards, ARasterPastTheCapIsRefusedWithoutAskingForItsMemory) {
    test::TempDir dir("size-guards");
    dir.Write("small.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"></svg>");
    std::string error;
    auto document = SvgDocument::Load((dir / "small.svg").string(), error);
    ASSERT_NE(document, nullptr) << error;
    SvgRaster raster;
    // The picture itself is small and loads; only the requested size is too large. 100000 x 100000
    // is ten billion pixels, more than a 32-bit count can hold.
    EXPECT_FALSE(document->Rasterise(100000, 100000, raster, error));
    EXPECT_NE(error.find("more than the game draws"), std::string::npos) << error;
    EXPECT_TRUE(raster.argb.empty());
}

TEST(SizeGuards, AVastRectangleCoversABoundedBoxOfPixels) {
    // 3e9 lies past the largest 32-bit int, and in C++ converting such a float, or NaN, to int is
    // undefined, so Covering has to bound the edges first.
    const PixelRect rects[] = {
        {-1e30f, -1e30f, 2e30f, 2e30f}, {0, 0, 3e9f, 3e9f}, {NAN, 0, 10, 10}};
    for (const PixelRect& rect : rects) {
        const PixelBox box = PixelBox::Covering(rect);
        EXPECT_GE(box.Area(), 0);
        EXPECT_LE(box.x1 - box.x0, 1 << 30);
        const PixelBox screen{0, 0, 1920, 1080};
        EXPECT_LE(box.Intersection(screen).Area(), screen.Area());
    }
}

}  // namespace
}  // namespace velmora
