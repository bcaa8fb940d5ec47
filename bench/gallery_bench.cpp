// The gallery opened on a folder of 1,000 photos of 1920x1080 against the same run on an empty
// folder, side by side: the time from the press to the first frame that shows every picture of
// the page, and the peak resident memory. Each case runs in a process of its own (forked before
// anything starts), so its peak memory is its own. The photos are one real preview frame written
// once and linked 1,000 times, so the folder costs no disk. docs/photos.md has the figures.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "bench_game.h"
#include "photo/gallery_manager.h"
#include "platform/core/ui.h"
#include "platform/render/png_writer.h"

namespace velmora::bench {
namespace {

struct Visit {
    double firstFrameMs = 0;
    double peakRssMb = 0;
    double buttons = 0;
};

void MakePhotos(BenchGame& game, int count) {
    const auto folder = game.session->GetStorage().CameraDir() / "Velmora";
    std::filesystem::create_directories(folder);
    const auto first = folder / "Velmora 2027-01-01-000000.png";
    if (count == 0) return;
    WritePngFile(game.window->ReadPixels(), first.string());
    for (int i = 1; i < count; ++i)
        std::filesystem::create_hard_link(
            first, folder / ("Velmora 2027-01-01-" + std::to_string(100000 + i) + ".png"));
}

bool PicturesShown(BenchGame& game) {
    GameObject* photos = game.GetEngine().Find("Photos");
    auto* gallery = photos ? photos->GetComponent<GalleryManager>() : nullptr;
    if (!gallery) return false;
    for (const Ref<GameObject>& button : gallery->Buttons()) {
        auto* image = button ? button->GetComponent<Image>() : nullptr;
        if (button && button->ActiveSelf() && image && !image->sprite.starts_with("file://"))
            return false;
    }
    return game.window->PicturesPending() == 0;
}

// The press on the start menu's gallery button (the scene switches at the end of that frame),
// then frames as fast as they come until one has shown every picture of the page. visits > 1 comes
// back to the gallery, its art already drawn.
Visit RunVisit(int photos, int visits) {
    BenchGame game("gallery-" + std::to_string(photos));
    game.Open("FootPreviewScene");
    MakePhotos(game, photos);
    game.Open("StartScene");
    Visit visit;
    for (int v = 0; v < visits; ++v) {
        if (v > 0) game.Open("StartScene");
        const auto pressed = std::chrono::steady_clock::now();
        game.GetEngine().Scenes().LoadScene("GaleryScene");
        int frames = 0;
        do {
            game.GetEngine().RunFrame(FrameDriver::FRAME_SECONDS);
            ++frames;
        } while ((frames < 3 || !PicturesShown(game)) && frames < 2000);
        visit.firstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed)
                .count();
    }
    if (auto* gallery = game.GetEngine().Find("Photos")->GetComponent<GalleryManager>())
        visit.buttons = double(gallery->Buttons().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    visit.peakRssMb = double(usage.ru_maxrss) / 1024;
    return visit;
}

Visit InChildProcess(int photos, int visits) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Visit visit = RunVisit(photos, visits);
        (void)!write(pipeEnds[1], &visit, sizeof visit);
        _exit(0);
    }
    close(pipeEnds[1]);
    Visit visit;
    (void)!read(pipeEnds[0], &visit, sizeof visit);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return visit;
}

// Arguments: photos in the folder, visits of the gallery in the run (the last one is timed).
void BM_GalleryOpens(benchmark::State& state) {
    Visit visit;
    for (auto _ : state) {
        visit = InChildProcess(int(state.range(0)), int(state.range(1)));
        state.SetIterationTime(visit.firstFrameMs / 1000);
    }
    state.counters["first_frame_ms"] = visit.firstFrameMs;
    state.counters["peak_rss_MB"] = visit.peakRssMb;
    state.counters["buttons"] = visit.buttons;
}
BENCHMARK(BM_GalleryOpens)
    ->Args({0, 1})
    ->Args({8, 1})
    ->Args({1000, 1})
    ->Args({0, 2})
    ->Args({1000, 2})
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
