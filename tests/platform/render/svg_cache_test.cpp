/*
 * Checks the SVG texture cache: which raster size a drawn size leads to, when a raster is reused,
 * made again or dropped, and what broken art gives. Each test builds its own cache through the
 * fixture, asks it for textures, then reads its counters. RasterCount goes up when a raster is
 * made and does not fall on eviction, while CachedTextureCount tells what is still held. The log
 * is shared by the whole program, so the fixture clears it before each test and the warning counts
 * start from zero.
 */
#include "platform/render/svg_cache.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/size_steps.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

class SvgCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // A software renderer draws into this surface, so no window is needed. Its 64x64 size puts
        // no limit on the rasters, since the tests ask for textures but do not draw them.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        // The order matters: destroying the renderer frees its textures, so a cache that outlived
        // it would hold dead pointers. The surface goes last because the renderer draws into it.
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        Log::SetEcho(true);
    }
    // A second call in one test destroys the earlier cache, so references and textures taken from
    // that one must not be used afterwards.
    SvgCache& Cache(size_t budget = SvgCache::DEFAULT_BUDGET_BYTES) {
        cache = std::make_unique<SvgCache>(renderer, test::RenderDataDir(), budget);
        return *cache;
    }
    static int RenderWarnings() {
        int count = 0;
        for (const LogLine& line : Log::Lines()) {
            // The comparison adds 1 for a matching line and 0 for any other.
            count += line.level == LogLevel::Warning && line.subsystem == "render";
        }
        return count;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SvgCache> cache;
};

TEST_F(SvgCacheTest, SizesWithinAStepReuseOneRaster) {
    SvgCache& svgs = Cache();
    SDL_Texture* first = svgs.Texture("flower.svg", 260, 260);
    // Steps of 1.5 are exact in a float, so the loop ends on 288 itself, the top of the step. The
    // same pointer each time means that no new raster was made.
    for (float size = 261; size <= 288; size += 1.5f) {
        EXPECT_EQ(svgs.Texture("flower.svg", size, size), first) << size;
    }
    EXPECT_EQ(svgs.RasterCount(), 1u);
    int w = 0, h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 288);
    EXPECT_EQ(h, 288);

    svgs.Texture("flower.svg", 289, 289);  // the next step
    svgs.Texture("flower.svg", 288, 100);  // another shape
    svgs.Texture("bubble.svg", 270, 270);  // another file
    EXPECT_EQ(svgs.RasterCount(), 4u);
    // 270 falls in the step that ends at 288, so the very first raster serves again: the three
    // made since neither replaced it nor pushed it out.
    svgs.Texture("flower.svg", 270, 270);
    EXPECT_EQ(svgs.RasterCount(), 4u);
}

TEST_F(SvgCacheTest, ArtDrawnAtItsOwnSizeIsRasterisedExactly) {
    struct Case {
        const char* path;
        float width;
        float height;
        int rasterWidth;
        int rasterHeight;
    };
    // A side that matches the file's own size after rounding is kept, and other sides go up to a
    // step. Turned round, the 200x100 halves.svg matches on neither side, so 100 becomes 112 and
    // 200 becomes 208.
    const Case cases[] = {
        {"bench_background.svg", 1920, 1080, 1920, 1080},  // 1080 alone would step to 1152
        {"bench_background.svg", 1920.3f, 1079.6f, 1920, 1080},
        {"bar_fill.svg", 800, 60, 800, 60},
        {"bar_fill.svg", 810, 60, 832, 60},  // each side on its own
        {"halves.svg", 200, 100, 200, 100},
        {"halves.svg", 100, 200, 112, 208},
    };
    SvgCache& svgs = Cache();
    for (const Case& c : cases) {
        // A raster over SvgCache::TILE_SIDE is in tiles: its size is the whole grid's.
        auto [w, h] = svgs.RasterSize(svgs.Texture(c.path, c.width, c.height));
        EXPECT_EQ(w, c.rasterWidth) << c.path << " at " << c.width << "x" << c.height;
        EXPECT_EQ(h, c.rasterHeight) << c.path << " at " << c.width << "x" << c.height;
    }
}

TEST_F(SvgCacheTest, ReadsAlphaForHitTests) {
    struct Case {
        const char* path;
        float u;
        float v;
        float alpha;
    };
    // u and v are fractions of the picture's width and height, so -3 and 7 clamp to 0 and 1.
    const Case cases[] = {
        {"square.svg", 0.01f, 0.99f, 1},  {"bubble.svg", 0.02f, 0.02f, 0},  // outside the circle
        {"bubble.svg", 0.6f, 0.6f, 0.5f},  // the half-transparent body
        {"flower.svg", 0.5f, 0.5f, 1},     // the opaque heart
        {"flower.svg", 0.1f, 0.1f, 0},     // between the petals
        {"flower.svg", -3.0f, 7.0f, 0},    // outside the picture: clamped to its corner
        {"malformed.svg", 0.5f, 0.5f, 1},  // broken art still takes the pointer
    };
    Log::SetEcho(false);
    SvgCache& svgs = Cache();
    for (const Case& c : cases) {
        EXPECT_NEAR(svgs.AlphaAt(c.path, c.u, c.v), c.alpha, 0.02)
            << c.path << " " << c.u << "," << c.v;
    }
    EXPECT_EQ(svgs.CachedTextureCount(), 0u) << "hit tests need no textures";
}

TEST_F(SvgCacheTest, ReportsTheDeclaredSize) {
    struct Case {
        const char* path;
        bool usable;
        int width;
        int height;
    };
    const Case cases[] = {
        {"flower.svg", true, 256, 256},       {"halves.svg", true, 200, 100},
        {"viewbox_only.svg", true, 300, 150}, {"malformed.svg", false, 0, 0},
        {"no_such_file.svg", false, 0, 0},
    };
    SvgCache& svgs = Cache();
    for (const Case& c : cases) {
        auto size = svgs.IntrinsicSize(c.path);
        ASSERT_EQ(size.has_value(), c.usable) << c.path;
        // The check above also passes for an unusable file with no size, and reading through the
        // empty optional would be undefined.
        if (!size) continue;
        EXPECT_EQ(size->width, c.width) << c.path;
        EXPECT_EQ(size->height, c.height) << c.path;
    }
}

TEST_F(SvgCacheTest, ABrokenFileGivesThePlaceholderAndIsReportedOnce) {
    SvgCache& svgs = Cache();
    // Six texture requests and one size request must leave just two warnings, one for each file,
    // so a failure has to be remembered between frames.
    for (const char* path : {"malformed.svg", "no_such_file.svg"}) {
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_TRUE(svgs.IsPlaceholder(svgs.Texture(path, 100, 100))) << path;
        }
    }
    svgs.IntrinsicSize("malformed.svg");
    EXPECT_EQ(RenderWarnings(), 2);
    EXPECT_EQ(svgs.RasterCount(), 0u);
    std::vector<LogLine> lines = Log::Lines();
    // Stops the test before the indexing below could run past the end. It also shows that nothing
    // but the two warnings was logged.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].message.find("malformed.svg"), std::string::npos) << lines[0].message;
    EXPECT_NE(lines[1].message.find("no_such_file.svg"), std::string::npos) << lines[1].message;
}

TEST_F(SvgCacheTest, EvictsTheLeastRecentlyUsedBeyondTheBudget) {
    // Four bytes a pixel make 65,536 bytes, so the budget of twice that holds exactly two such
    // rasters and the third forces one out.
    const size_t raster128 = 128 * 128 * 4;
    SvgCache& svgs = Cache(raster128 * 2);
    svgs.Texture("flower.svg", 128, 128);
    svgs.Texture("bubble.svg", 128, 128);
    svgs.Texture("flower.svg", 128, 128);  // flower is now the most recent
    svgs.Texture("square.svg", 128, 128);  // over budget: bubble goes
    EXPECT_EQ(svgs.CachedTextureCount(), 2u);
    EXPECT_LE(svgs.TextureBytes(), raster128 * 2);
    EXPECT_EQ(svgs.RasterCount(), 3u);

    svgs.Texture("flower.svg", 128, 128);
    EXPECT_EQ(svgs.RasterCount(), 3u) << "the recently used raster stayed";
    svgs.Texture("bubble.svg", 128, 128);
    EXPECT_EQ(svgs.RasterCount(), 4u) << "the evicted raster is made again";
}

TEST_F(SvgCacheTest, APictureLargerThanTheBudgetIsStillDrawn) {
    // The raster needs 512 * 512 * 4 = 1,048,576 bytes against a budget of 1,024. Eviction must
    // spare the texture just asked for, or the caller would get a dead pointer.
    SvgCache& svgs = Cache(1024);
    SDL_Texture* big = svgs.Texture("flower.svg", 512, 512);
    EXPECT_FALSE(svgs.IsPlaceholder(big));
    EXPECT_EQ(svgs.CachedTextureCount(), 1u);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(SvgCacheTest, ExactFitRastersAtTheDrawnSizeAndOpaqueArtIsKnown) {
    SvgCache& svgs = Cache();
    int w = 0, h = 0;
    SDL_QueryTexture(svgs.Texture("flower.svg", 250, 250, RasterFit::Exact), nullptr, nullptr, &w,
                     &h);
    EXPECT_EQ(w, 250);
    EXPECT_EQ(h, 250);
    // The same file and size as above without the exact fit: the 250 raster already held must not
    // be handed out here.
    SDL_QueryTexture(svgs.Texture("flower.svg", 250, 250), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 256) << "stepped";
    // Past MAX_EXACT_RASTER_PIXELS a raster at the drawn size would be too much memory: stepped.
    auto [bigW, bigH] = svgs.RasterSize(svgs.Texture("square.svg", 5000, 4000, RasterFit::Exact));
    EXPECT_EQ(bigW, MAX_RASTER_SIZE);
    EXPECT_EQ(bigH, MAX_RASTER_SIZE);
    // 5000x300 is 1.5 million pixels against 20 million for 5000x4000, so this one keeps its exact
    // size. It is held in tiles, so the size comes from RasterSize and not from one texture.
    auto [tiledW, tiledH] =
        svgs.RasterSize(svgs.Texture("square.svg", 5000, 300, RasterFit::Exact));
    EXPECT_EQ(tiledW, 5000) << "wider than a texture, but within the pixels";
    EXPECT_EQ(tiledH, 300);
    EXPECT_TRUE(svgs.IsOpaque(svgs.Texture("square.svg", 40, 40)));
    EXPECT_FALSE(svgs.IsOpaque(svgs.Texture("flower.svg", 40, 40)));
    EXPECT_FALSE(svgs.IsOpaque(svgs.Texture("missing.svg", 40, 40))) << "the placeholder";
}

}  // namespace
}  // namespace velmora
