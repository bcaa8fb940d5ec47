/*
 * Takes PNG pictures from path to pixel: how a path maps to a file, how a photo is drawn, what a
 * broken file shows and logs, and at what size and when a decode happens. The pictures are written
 * to an output folder first and then read back through PngTextures or a whole offscreen renderer,
 * so the writer, the decoder and the texture cache are exercised together. A background decode
 * needs three steps in order: ask for the picture, let the jobs finish, ask again, as the second
 * request hands the texture over. The decoder's scaling is also checked alone.
 */
#include "platform/render/png_textures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/support/render_fixture.h"
#include "support/held_jobs.h"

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
    // A file URL loses its scheme and has its escapes decoded, an absolute path stays as it is,
    // and a relative one goes under the content folder. In the third case %zz and the cut-off %2
    // are not valid escapes, so they stay literally. The notes.txt case shows that a file URL
    // counts as a PNG whatever its extension, and the last that "png" without a dot is no
    // extension.
    const Case cases[] = {
        {"file:///sd/DCIM/Velmora/Velmora%202026-12-23-093000.png", true,
         "/sd/DCIM/Velmora/Velmora 2026-12-23-093000.png"},
        {"file:///sd/Velmora 2026.PNG", true, "/sd/Velmora 2026.PNG"},
        {"file:///odd/100%zz%2.png", true, "/odd/100%zz%2.png"},
        {"file:///sd/DCIM/Velmora/notes.txt", true, "/sd/DCIM/Velmora/notes.txt"},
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
    RgbaImage photo{40, 30, {}};
    // Columns 0 to 19 are red and 20 to 39 blue, so a mirrored or shifted drawing would show.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            photo.pixels.insert(photo.pixels.end(),
                                {uint8_t(x < 20 ? 255 : 0), 0, uint8_t(x < 20 ? 0 : 255), 255});
        }
    }
    std::string path = dir + "/Velmora 2026-12-23-093000.png";
    ASSERT_TRUE(WritePngFile(photo, path).ok);
    // The file's name holds a space and the URL holds %20, so the picture is found only if the
    // escape is decoded.
    std::string url = "file://" + dir + "/Velmora%202026-12-23-093000.png";

    auto renderer = test::MakeOffscreen(100, 100);
    auto size = renderer->PictureSize(url);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(size->height, 30);
    renderer->BeginFrame({0, 0, 0, 1});
    // The 40x30 photo is drawn at twice its size from (10, 10), which puts the colour border at x
    // = 50. The pixel at x = 20 comes from photo column 5 and the one at x = 80 from column 35;
    // (95, 95) lies outside the rectangle and keeps the background.
    renderer->DrawSprite(url, {10, 10, 80, 60}, {1, 1, 1, 1});
    RgbaImage frame = renderer->ReadPixels();
    EXPECT_PRED3(Near, PixelAt(frame, 20, 40), (Pixel{255, 0, 0, 255}), 2);
    EXPECT_PRED3(Near, PixelAt(frame, 80, 40), (Pixel{0, 0, 255, 255}), 2);
    EXPECT_EQ(PixelAt(frame, 95, 95), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(renderer->PictureAlphaAt(url, 0.5f, 0.5f), 1);
}

// Red holds the column and green the row, both modulo 256: column 300 has red 44.
RgbaImage Gradient(int width, int height) {
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(), {uint8_t(x), uint8_t(y), 128, 255});
    return image;
}

// Zero bytes, cut short, not a PNG, and a sparse 2 GiB file behind a sound header: each draws
// the friendly broken-picture art (here the test's white square), is reported once, and the
// long one is refused from its length without being read.
TEST(PngTextures, ABrokenFileDrawsTheBrokenPictureArtAndIsReportedOnce) {
    std::string dir = test::FreshOutputDir("png-broken");
    std::vector<uint8_t> good = EncodePng(Gradient(64, 36), PngChannels::Rgb).bytes;
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return dir + "/" + name;
    };
    std::vector<std::string> files = {
        write("empty.png", {}),
        write("cut.png", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)),
        write("notes.png", {'h', 'e', 'l', 'l', 'o'}), write("sparse.png", good)};
    // The cast comes before the shift, so 2 << 30 is computed in off_t and not in int, where it
    // would overflow.
    ASSERT_EQ(truncate(files[3].c_str(), off_t(2) << 30), 0);
    EXPECT_NE(ReadPngFile(files[3]).error.find("far more than"), std::string::npos);

    RendererOptions options;
    options.contentRoot = test::RenderDataDir();
    options.brokenPictureArt = "square.svg";
    std::string error;
    auto renderer = Renderer::Offscreen(32, 32, options, error);
    ASSERT_TRUE(renderer) << error;
    Log::SetEcho(false);
    // Cleared after the renderer is made, so the count below covers the drawing alone.
    Log::Clear();
    for (const std::string& file : files) {
        renderer->BeginFrame({0, 0, 0, 1});
        // Three draws of each file, yet one log line is expected for each: the failure has to be
        // remembered, or every frame would decode and report again.
        for (int frame = 0; frame < 3; ++frame)
            renderer->DrawSprite(file, {0, 0, 32, 32}, {1, 1, 1, 1});
        EXPECT_PRED3(Near, PixelAt(renderer->ReadPixels(), 16, 16), (Pixel{255, 255, 255, 255}), 2)
            << file;
    }
    Log::SetEcho(true);
    std::vector<LogLine> lines = Log::Lines();
    ASSERT_EQ(lines.size(), files.size());
    // The files are drawn one after another, so line i of the log belongs to file i.
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_NE(lines[i].message.find(files[i]), std::string::npos) << lines[i].message;
    EXPECT_FALSE(renderer->PictureSize(files[0]));
}

// Owns a 64x64 surface and the software renderer drawing on it. The surface is declared first
// because the renderer is created from it, and the destructor releases them in the opposite order.
// Tests declare this before their PngTextures, which is therefore destroyed while the renderer
// still exists.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// A thumbnail of a large photo costs a thumbnail's memory, and a window's decodes happen on the
// background jobs: nothing is drawn until the picture is ready. The jobs are held, so each check
// sees the state before or after the decode, never a race with it.
TEST(PngTextures, PicturesAreDecodedAtTheSizeTheyAreDrawnAndInTheBackgroundForAWindow) {
    std::string dir = test::FreshOutputDir("png-size");
    ASSERT_TRUE(WritePngFile(Gradient(400, 300), dir + "/big.png").ok);
    const std::string path = dir + "/big.png";
    SoftwareTarget target;
    test::HeldJobs jobs;
    for (bool background : {false, true}) {
        // A new cache for each pass, so the background pass cannot find the texture of the first
        // one. Without jobs the decode happens inside the Texture call.
        PngTextures pngs(target.renderer, "", background ? &jobs : nullptr);
        SDL_Texture* texture = pngs.Texture(path, 40, 30);
        if (background) {
            EXPECT_EQ(texture, nullptr) << "not ready in the frame it is asked for";
            EXPECT_EQ(pngs.Pending(), 1u);
            EXPECT_EQ(jobs.Waiting(), 1u);
            // Runs the decode, but the picture stays pending until the next Texture call collects
            // it.
            jobs.WaitIdle();
            EXPECT_EQ(pngs.Pending(), 1u) << "decoded, not yet shown";
            texture = pngs.Texture(path, 40, 30);
        }
        ASSERT_NE(texture, nullptr) << background;
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // The decoded picture may exceed the drawn size by less than half (60 / 40 and 45 / 30 are
        // both 1.5) but never falls short of it, so it is not stretched when drawn.
        EXPECT_GE(w, 40);
        EXPECT_LT(w, 60) << "decoded at about the drawn size, not 400";
        EXPECT_GE(h, 30);
        EXPECT_LT(h, 45);
        // Four bytes a pixel: at exactly 40x30 that is 4,800 bytes, against 480,000 for the whole
        // 400x300 picture.
        EXPECT_EQ(pngs.TextureBytes(), size_t(w) * h * 4);
        EXPECT_EQ(pngs.Size(path)->width, 400) << "the picture's own size is its header's";
        EXPECT_EQ(pngs.Pending(), 0u);
    }
    // Preloaded before the frame that draws it: ready at its first draw.
    PngTextures preloaded(target.renderer, "", &jobs);
    preloaded.Preload(path, 40, 30);
    preloaded.Preload(path, 40, 30);
    EXPECT_EQ(preloaded.Pending(), 1u) << "asked twice, decoded once";
    EXPECT_EQ(jobs.Waiting(), 1u);
    jobs.WaitIdle();
    EXPECT_NE(preloaded.Texture(path, 40, 30), nullptr);
    // Asked again once decoded and shown: nothing more is decoded.
    preloaded.Preload(path, 40, 30);
    EXPECT_EQ(jobs.Waiting(), 0u);
}

// The real jobs, on their threads: a window's decode arrives without the test holding anything.
TEST(PngTextures, AWindowsDecodeArrivesFromTheSharedJobs) {
    std::string dir = test::FreshOutputDir("png-shared");
    ASSERT_TRUE(WritePngFile(Gradient(64, 48), dir + "/small.png").ok);
    SoftwareTarget target;
    PngTextures pngs(target.renderer, "", &SharedBackgroundJobs());
    pngs.Preload(dir + "/small.png", 64, 48);
    // Without this wait the Texture call below could come before the decode has finished and
    // return null.
    SharedBackgroundJobs().WaitIdle();
    EXPECT_NE(pngs.Texture(dir + "/small.png", 64, 48), nullptr);
    EXPECT_EQ(pngs.Pending(), 0u);
}

TEST(DecodePng, ScalesDownByAveragingThePixelsEachCovers) {
    // Scaled to 2x1, each new pixel covers a 2x2 block of one colour, so the averages are exact:
    // 200 on the left, 0 on the right. An average reaching over the border would mix the two.
    RgbaImage halves{4, 2, {}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            halves.pixels.insert(halves.pixels.end(), {uint8_t(x < 2 ? 200 : 0), 0, 100, 255});
    PngImage small = DecodePng(EncodePng(halves, PngChannels::Rgba).bytes, 2, 1);
    ASSERT_EQ(small.error, "");
    EXPECT_EQ(small.image.width, 2);
    EXPECT_EQ(small.image.height, 1);
    EXPECT_EQ(PixelAt(small.image, 0, 0), (Pixel{200, 0, 100, 255}));
    EXPECT_EQ(PixelAt(small.image, 1, 0), (Pixel{0, 0, 100, 255}));
    PngImage same = DecodePng(EncodePng(halves, PngChannels::Rgba).bytes, 40, 20);
    EXPECT_EQ(same.image.width, 4) << "never scaled up";

    // Sizes that do not divide the picture's: a flat colour stays that colour everywhere.
    RgbaImage flat{1920, 1080, {}};
    for (int i = 0; i < 1920 * 1080; ++i)
        flat.pixels.insert(flat.pixels.end(), {250, 10, 130, 255});
    // Each new pixel covers 1920 / 1248, about 1.54, old ones each way, so some are shared between
    // neighbours by weight. If the weights did not add up to one, the flat colour would come out
    // darker or brighter.
    PngImage odd = DecodePng(EncodePng(flat, PngChannels::Rgb).bytes, 1248, 702);
    ASSERT_EQ(odd.image.width, 1248);
    // Row 701 and column 1247 are the last ones, where a covered area could run past the picture's
    // edge.
    for (int x : {0, 1, 2, 3, 617, 1247})
        EXPECT_EQ(PixelAt(odd.image, x, 701), (Pixel{250, 10, 130, 255})) << x;
}

}  // namespace
}  // namespace velmora
