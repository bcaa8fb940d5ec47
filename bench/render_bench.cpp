// Costs of drawing a frame with the software backend (headless runs, screenshots, photos) and
// of the photo path: read the frame back, encode it as PNG, write the file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"

namespace velmora {
namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

std::string SourceDir() {
    if (const char* dir = std::getenv("VELMORA_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().string();
}

std::unique_ptr<Renderer> MakeRenderer(size_t svgBudgetBytes = SvgCache::DEFAULT_BUDGET_BYTES) {
    RendererOptions options;
    options.svgBudgetBytes = svgBudgetBytes;
    options.contentRoot = SourceDir() + "/tests/platform/render/data";
    options.fontFile = SourceDir() + "/content/fonts/ComicNeue-Regular.otf";
    std::string error;
    auto renderer = Renderer::Offscreen(WIDTH, HEIGHT, options, error);
    if (!renderer) std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return renderer;
}

// A full-screen background and 100 alpha-blended sprites of spriteSize pixels, a third of them
// mirrored, each tinted to the given alpha.
void DrawBusyFrame(Renderer& renderer, float spriteSize, float alpha = 1) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawSprite("bench_background.svg", {0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1});
    for (int i = 0; i < 100; ++i) {
        float x = float((i * 173) % (WIDTH - 256));
        float y = float((i * 97) % (HEIGHT - 256));
        const char* art = i % 2 ? "flower.svg" : "bubble.svg";
        renderer.DrawSprite(art, {x, y, spriteSize, spriteSize}, {1, 1, 1, alpha}, i % 3 == 0);
    }
}

void BM_FrameOf100Sprites(benchmark::State& state) {
    auto renderer = MakeRenderer();
    float size = float(state.range(0));
    float alpha = float(state.range(1)) / 100;
    DrawBusyFrame(*renderer, size, alpha);  // rasterises once; the timed frames hit the cache
    for (auto _ : state) {
        DrawBusyFrame(*renderer, size, alpha);
        benchmark::DoNotOptimize(renderer->ReadPixels().pixels.data());
    }
    state.counters["rasters"] = double(renderer->Svgs().RasterCount());
}
// Arguments: sprite size and tint alpha in percent. 256 is a raster step, so sprites are copied
// unscaled; 250 makes the backend scale each one. A tint alpha below 100 takes SDL's slower
// modulating blitter.
BENCHMARK(BM_FrameOf100Sprites)
    ->Args({256, 100})
    ->Args({250, 100})
    ->Args({256, 80})
    ->Unit(benchmark::kMillisecond);

void BM_ReadPixels(benchmark::State& state) {
    auto renderer = MakeRenderer();
    DrawBusyFrame(*renderer, 256);
    for (auto _ : state) benchmark::DoNotOptimize(renderer->ReadPixels().pixels.data());
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfAFrame(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(WIDTH) * HEIGHT * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size()));
}
BENCHMARK(BM_MemcpyOfAFrame)->Unit(benchmark::kMillisecond);

void BM_EncodePngOfAFrame(benchmark::State& state) {
    auto renderer = MakeRenderer();
    DrawBusyFrame(*renderer, 256);
    RgbaImage frame = renderer->ReadPixels();
    size_t bytes = 0;
    for (auto _ : state) bytes = EncodePng(frame, PngChannels::Rgb).bytes.size();
    state.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_EncodePngOfAFrame)->Unit(benchmark::kMillisecond);

// What showing a stored photo costs before its first frame (the gallery's pictures).
void BM_DecodePngOfAFrame(benchmark::State& state) {
    auto renderer = MakeRenderer();
    DrawBusyFrame(*renderer, 256);
    std::vector<uint8_t> png = EncodePng(renderer->ReadPixels(), PngChannels::Rgb).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(DecodePng(png).image.pixels.data());
}
BENCHMARK(BM_DecodePngOfAFrame)->Unit(benchmark::kMillisecond);

// What a photo costs from the frame to the file: read-back, encoding and the atomic write.
void BM_PhotoPath(benchmark::State& state) {
    auto renderer = MakeRenderer();
    DrawBusyFrame(*renderer, 256);
    auto dir = std::filesystem::temp_directory_path() / "velmora-render-bench";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "photo.png").string();
    for (auto _ : state) {
        PngWriteResult result = WritePngFile(renderer->ReadPixels(), path);
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PhotoPath)->Unit(benchmark::kMillisecond);

void BM_RasteriseSvg512(benchmark::State& state) {
    // A budget of one byte keeps only the newest raster, so every call below rasterises.
    auto renderer = MakeRenderer(1);
    int step = 0;
    for (auto _ : state) {
        float size = float(512 + 64 * (step++ % 2));
        benchmark::DoNotOptimize(renderer->Svgs().Texture("flower.svg", size, size));
    }
}
BENCHMARK(BM_RasteriseSvg512)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
