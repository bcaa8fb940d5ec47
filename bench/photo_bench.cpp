// What a photo costs, side by side in one run on the preview scene at 1920x1080:
// - the main thread: an ordinary frame, the frame with a photo read back from what the window has
//   just drawn (a new camera each time, so every photo is a first photo), and the former way of
//   drawing the scene again into a photo renderer of its own (cold for a first photo, warm later);
// - the encoding: our writer against plain libdeflate level 1 with the Up filter on the same frame.
// docs/photos.md has the figures as ratios.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cstring>

#include "app/photo_camera_service.h"
#include "bench_game.h"
#include "platform/render/png_codec.h"

namespace velmora::bench {
namespace {

BenchGame& Preview() {
    static BenchGame game("photo");
    static bool opened = false;
    if (!opened) {
        game.Open("FootPreviewScene");
        game.scene->Render(game.GetEngine());  // the window's art is rasterised before we time
        opened = true;
    }
    return game;
}

void BM_OrdinaryFrame(benchmark::State& state) {
    BenchGame& game = Preview();
    for (auto _ : state) game.scene->Render(game.GetEngine());
}
BENCHMARK(BM_OrdinaryFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWithPhotoFromTheDrawnFrame(benchmark::State& state) {
    BenchGame& game = Preview();
    std::filesystem::create_directories(game.session->GetStorage().CameraDir() / "Velmora");
    for (auto _ : state) {
        PhotoCameraService camera(game.GetEngine(), game.session->GetStorage(),
                                  [&] { return game.session->RenderOptions(); });
        camera.WantFrame();
        game.scene->Render(game.GetEngine());
        camera.FrameDrawn(*game.window);
        camera.Keep(camera.Capture(), "/mnt/sdcard/DCIM/Velmora/", "Velmora bench.png");
        state.PauseTiming();
        SharedBackgroundJobs().WaitIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithPhotoFromTheDrawnFrame)->Unit(benchmark::kMillisecond);

// The former photo: the live scene drawn again by a software renderer of the photo's own.
void FormerPhoto(BenchGame& game, std::unique_ptr<Renderer>& photoRenderer) {
    std::string error;
    if (!photoRenderer)
        photoRenderer = Renderer::Offscreen(1920, 1080, game.session->RenderOptions(), error);
    SceneRenderer photoScene(*photoRenderer);
    RenderTargetId target = photoRenderer->CreateTarget(1920, 1080);
    photoRenderer->SetTarget(target);
    photoScene.Render(game.GetEngine());
    benchmark::DoNotOptimize(photoRenderer->ReadPixels().pixels.data());
    photoRenderer->SetTarget({});
    photoRenderer->DestroyTarget(target);
}

void BM_FrameWithFormerFirstPhoto(benchmark::State& state) {
    BenchGame& game = Preview();
    for (auto _ : state) {
        std::unique_ptr<Renderer> cold;
        game.scene->Render(game.GetEngine());
        FormerPhoto(game, cold);
    }
}
BENCHMARK(BM_FrameWithFormerFirstPhoto)->Unit(benchmark::kMillisecond);

void BM_FrameWithFormerLaterPhoto(benchmark::State& state) {
    BenchGame& game = Preview();
    std::unique_ptr<Renderer> warm;
    FormerPhoto(game, warm);
    for (auto _ : state) {
        game.scene->Render(game.GetEngine());
        FormerPhoto(game, warm);
    }
}
BENCHMARK(BM_FrameWithFormerLaterPhoto)->Unit(benchmark::kMillisecond);

RgbaImage PreviewFrame() {
    BenchGame& game = Preview();
    game.scene->Render(game.GetEngine());
    return game.window->ReadPixels();
}

void BM_EncodeOurs(benchmark::State& state) {
    RgbaImage frame = PreviewFrame();
    size_t bytes = 0;
    for (auto _ : state) bytes = EncodePng(frame, PngChannels::Rgb).bytes.size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond);

// The reference: RGB rows with the Up filter, one zlib stream from libdeflate level 1.
void BM_EncodePlainLibdeflateUp(benchmark::State& state) {
    RgbaImage frame = PreviewFrame();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t rowBytes = size_t(frame.width) * 3;
        std::vector<uint8_t> rows(size_t(frame.height) * (rowBytes + 1));
        std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes);
        for (int y = 0; y < frame.height; ++y) {
            const uint8_t* src = &frame.pixels[size_t(y) * frame.width * 4];
            for (int x = 0; x < frame.width; ++x) std::memcpy(&current[x * 3], src + x * 4, 3);
            uint8_t* out = &rows[size_t(y) * (rowBytes + 1)];
            out[0] = 2;
            for (size_t i = 0; i < rowBytes; ++i) out[i + 1] = uint8_t(current[i] - previous[i]);
            previous.swap(current);
        }
        libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
        std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, rows.size()));
        bytes = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), out.data(),
                                         out.size()) +
                57;  // signature, header, chunk framing and end as our file has them
        libdeflate_free_compressor(compressor);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodePlainLibdeflateUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
