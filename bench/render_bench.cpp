// Costs of drawing a frame with the software backend (headless runs, screenshots, photos) and
// of the photo path: read the frame back, encode it as PNG, write the file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/svg_document.h"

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
void DrawBusyFrame(Renderer& renderer, float spriteSize, float alpha = 1,
                   RasterFit fit = RasterFit::Stepped) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawSprite("bench_background.svg", {0, 0, WIDTH, HEIGHT}, {1, 1, 1, 1});
    for (int i = 0; i < 100; ++i) {
        float x = float((i * 173) % (WIDTH - 256));
        float y = float((i * 97) % (HEIGHT - 256));
        const char* art = i % 2 ? "flower.svg" : "bubble.svg";
        renderer.DrawSprite(art, {x, y, spriteSize, spriteSize}, {1, 1, 1, alpha}, i % 3 == 0, fit);
    }
}

void BM_FrameOf100Sprites(benchmark::State& state) {
    auto renderer = MakeRenderer();
    float size = float(state.range(0));
    float alpha = float(state.range(1)) / 100;
    RasterFit fit = state.range(2) ? RasterFit::Exact : RasterFit::Stepped;
    DrawBusyFrame(*renderer, size, alpha, fit);  // rasterises once; the timed frames hit the cache
    for (auto _ : state) {
        DrawBusyFrame(*renderer, size, alpha, fit);
        benchmark::DoNotOptimize(renderer->ReadPixels().pixels.data());
    }
    state.counters["rasters"] = double(renderer->Svgs().RasterCount());
}
// Arguments: sprite size, tint alpha in percent, exact fit. 256 is a raster step, so sprites are
// copied unscaled; 250 stepped makes the backend scale each one, 250 exact rasterises at 250 and
// copies unscaled (a steady sprite). A tint alpha below 100 takes SDL's modulating blitter.
BENCHMARK(BM_FrameOf100Sprites)
    ->Args({256, 100, 0})
    ->Args({250, 100, 0})
    ->Args({250, 100, 1})
    ->Args({256, 80, 0})
    ->Unit(benchmark::kMillisecond);

// Filling the view and copying an opaque full-screen background: argument 1 is what the renderer
// does now (an opaque colour or opaque art replaces the pixels), 0 forces blending as before
// (an alpha of 0.999 rounds to 255 but keeps the blending path).
void BM_OpaqueFillAndBackground(benchmark::State& state) {
    auto renderer = MakeRenderer();
    float alpha = state.range(0) ? 1.0f : 0.999f;
    auto frame = [&] {
        renderer->DrawRect({0, 0, WIDTH, HEIGHT}, {0.9f, 0.8f, 0.7f, alpha});
        renderer->DrawSprite("bench_background.svg", {0, 0, WIDTH, HEIGHT}, {1, 1, 1, alpha});
    };
    frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(renderer.get());
    }
}
BENCHMARK(BM_OpaqueFillAndBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A scene of a full-screen background and 100 sprites of 256 px, of which some move each
// frame: one large sprite (a dragged tool) or 60 small ones that also change size (particles,
// drawn from scaled copies). Argument 0: the whole frame redrawn (Draw) or only what changed
// (DrawChanges); argument 1: what moves.
void BM_SceneFrame(benchmark::State& state) {
    auto renderer = MakeRenderer();
    SceneRenderer scene(*renderer);
    Engine engine;
    engine.MainCamera().SetScreenSize(WIDTH, HEIGHT);
    auto sprite = [&engine](const char* art, Vec3 at, float units) {
        GameObject* o = engine.ActiveScene().CreateObject(art);
        o->SetLocalPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = art;
        s->size = {units, units};
        return o;
    };
    // 108 px a world unit at 1080 px: the background is 17.78 x 10 units.
    sprite("bench_background.svg", {0, 0, 0}, 0)->GetComponent<SpriteRenderer>()->size = {17.78f,
                                                                                          10};
    for (int i = 0; i < 100; ++i)
        sprite(i % 2 ? "flower.svg" : "bubble.svg",
               {float((i * 173) % 15) - 7.5f, float((i * 97) % 8) - 4, 0}, 256.0f / 108);
    std::vector<GameObject*> moving;
    bool particles = state.range(1) == 1;
    for (int i = 0; i < (particles ? 60 : 1); ++i)
        moving.push_back(sprite("bubble.svg", {float(i % 12) - 6, float(i / 12) - 2, 1},
                                particles ? 0.4f : 256.0f / 108));
    bool changesOnly = state.range(0) == 1;
    int frame = 0;
    auto draw = [&] {
        ++frame;
        for (size_t i = 0; i < moving.size(); ++i) {
            Vec3 p = moving[i]->LocalPosition();
            moving[i]->SetLocalPosition({p.x + (frame % 20 < 10 ? 0.05f : -0.05f), p.y, p.z});
            if (particles)
                moving[i]->GetComponent<SpriteRenderer>()->size =
                    Vec2{1, 1} * (0.35f + 0.01f * float((frame + int(i)) % 10));
        }
        scene.Prepare(engine);
        if (changesOnly)
            scene.DrawChanges();
        else
            scene.Draw();
    };
    for (int i = 0; i < 40; ++i) draw();  // every raster and scaled copy made
    for (auto _ : state) draw();
}
BENCHMARK(BM_SceneFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped art had its shape opacity moved to fill-opacity and stroke-opacity
// (tools/art/convert_opacity.py); moving it back gives the art as it was.
std::string WithShapeOpacity(std::string svg) {
    svg = std::regex_replace(svg, std::regex(R"re( fill-opacity="([^"]*)" stroke-opacity="\1")re"),
                             R"re( opacity="$1")re");
    return std::regex_replace(svg, std::regex(R"re( (?:fill|stroke)-opacity="([^"]*)")re"),
                              R"re( opacity="$1")re");
}

// Rasterising game art at its own size: argument 0 with shape opacity (as the art was), 1 as
// shipped.
void BM_RasteriseGameArt(benchmark::State& state, const char* art) {
    std::string shipped = SourceDir() + "/content/" + art;
    std::string file = shipped;
    if (state.range(0) == 0) {
        file = (std::filesystem::temp_directory_path() / "velmora-bench-opacity.svg").string();
        std::ofstream(file) << WithShapeOpacity(ReadText(shipped));
    }
    std::string error;
    auto doc = SvgDocument::Load(file, error);
    if (!doc) {
        state.SkipWithError(error.c_str());
        return;
    }
    SvgRaster raster;
    for (auto _ : state) doc->Rasterise(doc->Width(), doc->Height(), raster, error);
}
BENCHMARK_CAPTURE(BM_RasteriseGameArt, powder_layer, "art/levels/powder_layer.svg")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseGameArt, foot_wash_background, "art/common/bg_salon_foot_wash.svg")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseGameArt, feet, "art/feet/feet.svg")
    ->Arg(0)
    ->Arg(1)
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
