/*
 * Checks that frames are saved as PNG files by a writer working in the background. Each request
 * returns a future, and waiting on it tells whether the file is complete or why it failed. The
 * tests then read the folder and the pictures back, to catch leftover temporary files, mixed-up
 * requests and writes lost when the writer is destroyed.
 */
#include "platform/render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Fully opaque, so the pixels compare equal after saving whether or not the file keeps an alpha
// channel.
RgbaImage Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return image;
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PngWriter, WritesTheFrameInTheBackgroundAndLeavesNoTemporaryFile) {
    std::string dir = test::FreshOutputDir("writer");
    RgbaImage frame = Filled(320, 180, 200, 100, 50);
    PngWriter writer;
    auto result = writer.WritePngAsync(frame, dir + "/Velmora 2026-12-23-093000.png");
    PngWriteResult done = result.get();
    ASSERT_TRUE(done.ok) << done.error;
    // Comparing the whole listing also catches a temporary file left beside the photo.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"Velmora 2026-12-23-093000.png"});
    PngImage back = ReadPngFile(dir + "/Velmora 2026-12-23-093000.png");
    ASSERT_EQ(back.error, "");
    EXPECT_TRUE(back.image.pixels == frame.pixels);
}

TEST(PngWriter, AMissingFolderIsReportedAndWritesNothing) {
    std::string dir = test::FreshOutputDir("writer-missing");
    PngWriter writer;
    // The writer does not create the DCIM folder. The error must carry the full path, and nothing
    // may appear in the parent folder.
    PngWriteResult done = writer.WritePngAsync(Filled(8, 8, 1, 2, 3), dir + "/DCIM/x.png").get();
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.error.find(dir + "/DCIM/x.png"), std::string::npos) << done.error;
    EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(PngWriter, ASecondPhotoOfTheSameNameReplacesTheFirstWhole) {
    std::string dir = test::FreshOutputDir("writer-replace");
    std::string path = dir + "/photo.png";
    PngWriter writer;
    // Both writes are requested before either is waited for, so they have to finish in the order
    // asked. The second picture is smaller and of another colour, so the size and first pixel tell
    // which one is left.
    auto first = writer.WritePngAsync(Filled(64, 64, 255, 0, 0), path);
    auto second = writer.WritePngAsync(Filled(32, 16, 0, 255, 0), path);
    ASSERT_TRUE(first.get().ok);
    ASSERT_TRUE(second.get().ok);
    PngImage back = ReadPngFile(path);
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.image.width, 32);
    EXPECT_EQ(test::PixelAt(back.image, 0, 0), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(FilesIn(dir).size(), 1u);
}

TEST(PngWriter, StoppingFinishesEveryWriteAskedFor) {
    std::string dir = test::FreshOutputDir("writer-drain");
    std::vector<std::future<PngWriteResult>> results;
    {
        // The scope destroys the writer while requests may still be waiting. The futures are held
        // outside it and are read after it is gone.
        PngWriter writer;
        for (int i = 0; i < 5; ++i) {
            // Each picture has its own red value, 0 to 160 in steps of 40, so a file holding
            // another request's frame is noticed.
            results.push_back(writer.WritePngAsync(Filled(400, 300, uint8_t(i * 40), 0, 0),
                                                   dir + "/" + std::to_string(i) + ".png"));
        }
    }
    for (auto& result : results) EXPECT_TRUE(result.get().ok);
    EXPECT_EQ(FilesIn(dir).size(), 5u);
    for (int i = 0; i < 5; ++i) {
        PngImage back = ReadPngFile(dir + "/" + std::to_string(i) + ".png");
        ASSERT_EQ(back.error, "") << i;
        EXPECT_EQ(back.image.pixels[0], uint8_t(i * 40));
    }
}

}  // namespace
}  // namespace velmora
