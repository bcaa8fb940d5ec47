/*
 * Checks the PNG decoder against pictures from other encoders, the encoder against the decoder,
 * and the error texts for damaged input. Small formulas give the expected pixels of the stored
 * pictures, while generated images cover the round trip. Success is an empty error string
 * throughout, and a failed decode must also leave the image empty. The damaged files are made by
 * altering a good one, in most cases with its header checksum repaired afterwards.
 */
#include "platform/render/png_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

using Pixel = std::array<int, 4>;

// The pictures in data/pattern_*.png were made by other encoders (ImageMagick, and a hand-made
// file using the Average and Sub filters) from this 7x5 pattern.
Pixel PatternRgba(int x, int y) {
    // Alpha is 128 where x + y is divisible by 3, so a mixed-up alpha channel shows. Pixel (1, 2),
    // for example, is 59, 51, 225, 128.
    return {(x * 37 + y * 11) % 256, (x * x * 5 + y * 23) % 256, (255 - x * 30) % 256,
            (x + y) % 3 ? 255 : 128};
}
// The value wraps just at the far corner: (6, 4) gives 240 + 36 = 276, which becomes 20.
Pixel PatternGrey(int x, int y) {
    int v = (x * 40 + y * 9) % 256;
    return {v, v, v, 255};
}

TEST(DecodePng, ReadsEveryColourTypeOtherEncodersWrite) {
    struct Case {
        const char* file;
        std::function<Pixel(int, int)> expected;
    };
    const Case cases[] = {
        {"pattern_rgba.png", PatternRgba},
        {"pattern_rgb.png",
         [](int x, int y) {
             // A picture stored without alpha must decode as fully opaque.
             Pixel p = PatternRgba(x, y);
             p[3] = 255;
             return p;
         }},
        {"pattern_grey.png", PatternGrey},
        {"pattern_grey_alpha.png",
         [](int x, int y) {
             Pixel p = PatternGrey(x, y);
             p[3] = (x + y) % 3 ? 255 : 128;
             return p;
         }},
    };
    for (const Case& c : cases) {
        PngImage png = ReadPngFile(test::RenderDataDir() + "/" + c.file);
        ASSERT_EQ(png.error, "") << c.file;
        ASSERT_EQ(png.image.width, 7) << c.file;
        ASSERT_EQ(png.image.height, 5) << c.file;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                // ASSERT stops at the first wrong pixel, as one decoding fault would otherwise
                // report many of the 35.
                ASSERT_EQ(test::PixelAt(png.image, x, y), c.expected(x, y))
                    << c.file << " at " << x << "," << y;
            }
        }
    }
}

TEST(DecodePng, ReadsPalettePictures) {
    PngImage png = ReadPngFile(test::RenderDataDir() + "/palette.png");
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.image.width, 4);
    EXPECT_EQ(test::PixelAt(png.image, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(test::PixelAt(png.image, 1, 0), (Pixel{0, 0, 255, 255}));
    // Palette entries are expanded to full RGBA, so the result has the same layout as for the
    // other colour types.
    EXPECT_EQ(test::PixelAt(png.image, 2, 1), (Pixel{127, 128, 0, 255}));
}

// The left part is smooth and the right part is noise, which gives the encoder both easily and
// poorly compressible rows. The fixed seed makes the same picture on each run.
RgbaImage NoiseAndGradient(int width, int height) {
    RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are packed without padding, four bytes a pixel. The size_t casts make the
            // products be computed in the wider type.
            uint8_t* p = &image.pixels[(size_t(y) * width + x) * 4];
            bool noisy = x > width / 2;
            p[0] = uint8_t(noisy ? random() : x * 3);
            p[1] = uint8_t(noisy ? random() : y * 5);
            p[2] = uint8_t(x ^ y);
            p[3] = uint8_t(noisy ? random() : 255 - y);
        }
    }
    return image;
}

TEST(EncodePng, DecodesBackToTheSamePixels) {
    RgbaImage image = NoiseAndGradient(67, 43);
    for (PngChannels channels : {PngChannels::Rgba, PngChannels::Rgb}) {
        PngBytes png = EncodePng(image, channels);
        ASSERT_EQ(png.error, "");
        PngImage back = DecodePng(png.bytes);
        ASSERT_EQ(back.error, "");
        RgbaImage expected = image;
        // Without an alpha channel in the file, the original alpha is lost and comes back as 255,
        // so the expected image gets 255 in each fourth byte.
        if (channels == PngChannels::Rgb) {
            for (size_t i = 3; i < expected.pixels.size(); i += 4) expected.pixels[i] = 255;
        }
        EXPECT_EQ(back.image.width, 67);
        EXPECT_EQ(back.image.height, 43);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the 11524 bytes of both
        // images.
        EXPECT_TRUE(back.image.pixels == expected.pixels) << "channels " << int(channels);
    }
}

TEST(EncodePng, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    EXPECT_NE(EncodePng(RgbaImage{}, PngChannels::Rgb).error, "");
    // A 4x4 image needs 64 bytes and has 10, so encoding it by its size would read past the end.
    RgbaImage wrong{4, 4, std::vector<uint8_t>(10)};
    EXPECT_NE(EncodePng(wrong, PngChannels::Rgba).error, "");
}

// Sets IHDR bytes and recomputes the chunk's checksum so only the intended fault remains.
std::vector<uint8_t> WithHeaderByte(std::vector<uint8_t> png, int offset, uint8_t value);

TEST(DecodePng, NamesWhatIsWrongWithADamagedFile) {
    std::vector<uint8_t> good = EncodePng(NoiseAndGradient(16, 16), PngChannels::Rgb).bytes;
    std::vector<uint8_t> badCrc = good;
    // The file ends with a 12-byte IEND chunk, preceded by the 4-byte checksum of IDAT. Twenty
    // bytes from the end is thus still in the data that checksum covers.
    badCrc[good.size() - 20] ^= 0x40;  // inside IDAT
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The header offsets count from the start of the IHDR data: 0 is the top byte of the width, 8
    // the bit depth, 9 the colour type and 12 the interlace method. Setting the width's top byte
    // to 0x7f claims over two billion columns, which must be refused by size.
    const Case cases[] = {
        {"empty", {}, "signature"},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, "signature"},
        {"truncated", truncated, "end"},
        {"damaged data", badCrc, "checksum"},
        {"16 bits", WithHeaderByte(good, 8, 16), "bit depth 16"},
        {"interlaced", WithHeaderByte(good, 12, 1), "interlaced"},
        {"unknown colour type", WithHeaderByte(good, 9, 5), "colour type 5"},
        {"huge", WithHeaderByte(good, 0, 0x7f), "size"},
    };
    for (const Case& c : cases) {
        PngImage png = DecodePng(c.bytes);
        EXPECT_NE(png.error.find(c.message), std::string::npos) << c.name << ": " << png.error;
        EXPECT_TRUE(png.image.Empty()) << c.name;
    }
}

// Works on its own copy, so the good file can be reused. The 8-byte signature and 4-byte length
// put the chunk type at 12 and its 13 data bytes at 16.
std::vector<uint8_t> WithHeaderByte(std::vector<uint8_t> png, int offset, uint8_t value) {
    const size_t typeAt = 12, dataAt = 16;
    png[dataAt + offset] = value;
    // CRC-32 of the chunk type and data, as the format defines it.
    uint32_t crc = 0xffffffff;
    for (size_t i = typeAt; i < dataAt + 13; ++i) {
        crc ^= png[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    crc ^= 0xffffffff;
    // PNG stores numbers with the highest byte first, so the shifts run 24, 16, 8, 0.
    for (int b = 0; b < 4; ++b) png[dataAt + 13 + b] = uint8_t(crc >> (24 - 8 * b));
    return png;
}

}  // namespace
}  // namespace velmora
