/*
 * Saves pictures as PNG files and checks them by reading them back and by listing what is left in
 * the folder. WritePngFile replaces a file of the same name, while WriteNewPngFile picks a free
 * name and returns the path it used. Failures come back in the result's ok and error. Each test
 * works in a folder of its own, so the listing shows just what that test's writes left.
 */
#include "platform/render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

RgbaImage Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return image;
}

// Sorted because a directory iterator gives entries in no fixed order.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PngWriter, WritesTheFrameInTheBackgroundAndLeavesNoTemporaryFile) {
    std::string dir = test::FreshOutputDir("writer");
    RgbaImage frame = Filled(320, 180, 200, 100, 50);
    std::future<PngWriteResult> written = WritePngInBackground(frame, dir + "/shot.png");
    SharedBackgroundJobs().WaitIdle();  // where the jobs run between frames, they run here
    PngWriteResult done = written.get();
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"shot.png"});
    PngImage back = ReadPngFile(dir + "/shot.png");
    ASSERT_EQ(back.error, "");
    // PNG is lossless, so the pixels must match byte for byte, alpha included.
    EXPECT_TRUE(back.image.pixels == frame.pixels);
}

TEST(PngWriter, AMissingFolderIsReportedAndWritesNothing) {
    std::string dir = test::FreshOutputDir("writer-missing");
    PngWriteResult done = WritePngFile(Filled(8, 8, 1, 2, 3), dir + "/DCIM/x.png");
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.error.find(dir + "/DCIM"), std::string::npos) << done.error;
    EXPECT_FALSE(WriteNewPngFile(Filled(8, 8, 1, 2, 3), dir + "/DCIM", "x.png").ok);
    // The iterator lists folders too, so an empty result also shows that DCIM was not created.
    EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(PngWriter, AScreenshotOfTheSameNameReplacesTheFirstWhole) {
    std::string dir = test::FreshOutputDir("writer-replace");
    std::string path = dir + "/shot.png";
    ASSERT_TRUE(WritePngFile(Filled(64, 64, 255, 0, 0), path).ok);
    // Another size and colour than the first, so the checks below can tell which picture the file
    // holds.
    ASSERT_TRUE(WritePngFile(Filled(32, 16, 0, 255, 0), path).ok);
    PngImage back = ReadPngFile(path);
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.image.width, 32);
    EXPECT_EQ(test::PixelAt(back.image, 0, 0), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(FilesIn(dir).size(), 1u);
}

TEST(PngWriter, ANewPhotoOfATakenNameIsKeptBesideTheOldOne) {
    std::string dir = test::FreshOutputDir("writer-new");
    PngWriteResult first = WriteNewPngFile(Filled(64, 64, 255, 0, 0), dir, "Velmora 1.png");
    PngWriteResult second = WriteNewPngFile(Filled(32, 16, 0, 255, 0), dir, "Velmora 1.png");
    ASSERT_TRUE(first.ok && second.ok) << first.error << second.error;
    EXPECT_EQ(first.path, fs::path(dir) / "Velmora 1.png");
    // The number goes before the extension and starts at 2. A caller has to use the returned path,
    // as it can differ from the name asked for.
    EXPECT_EQ(second.path, fs::path(dir) / "Velmora 1 2.png");
    EXPECT_EQ(ReadPngFile(first.path).image.width, 64);
    EXPECT_EQ(ReadPngFile(second.path).image.width, 32);
}

}  // namespace
}  // namespace velmora
