// What one preference write costs the frame that makes it: a committed SetInt in WAL mode with
// checkpoints on the background thread. Run with --benchmark_repetitions to see the median.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/device/sqlite_preference_store.h"

namespace {

constexpr int FRAMES = 240;  // four seconds of play

// A store in a fresh folder of its own, removed afterwards.
class BenchStore {
  public:
    explicit BenchStore(
        const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
        std::string pattern = (under / "velmora-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        store = velmora::OpenPreferenceStore(folder);
    }
    ~BenchStore() {
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    velmora::PreferenceStore& Store() { return *store; }

  private:
    std::filesystem::path folder;
    std::unique_ptr<velmora::PreferenceStore> store;
};

// Each iteration changes the value, so each one is a real commit.
void BM_SetIntWal(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) bench.Store().SetInt("LevelUnloced", ++value);
}
BENCHMARK(BM_SetIntWal)->Repetitions(9)->ReportAggregatesOnly(true);

// The keys a decorated pair of feet stores, written over and over (a store of a few dozen keys).
void BM_SetIntWalManyKeys(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        ++value;
        bench.Store().SetInt("FootRingSpot" + std::to_string(value % 40), value);
    }
}
BENCHMARK(BM_SetIntWalManyKeys)->Repetitions(9)->ReportAggregatesOnly(true);

// What a player's frames see: one write a frame at 60 frames a second, the background
// checkpoints running between them as in the game. Reports the slowest writes; a write over 1 ms
// is a frame stalled. The store goes in the build folder's disk (not a memory file system), where
// syncs cost what they cost on a device's storage.
void BM_FrameStall(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        BenchStore bench(std::filesystem::current_path());
        auto frame = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; ++i) {
            auto start = std::chrono::steady_clock::now();
            bench.Store().SetInt("FootRingSpot" + std::to_string(i % 40), i);
            auto took = std::chrono::steady_clock::now() - start;
            ms.push_back(std::chrono::duration<double, std::milli>(took).count());
            frame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frame);
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
    state.counters["frames_over_1ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 1.0));
    state.counters["frames"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_FrameStall)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reads come from memory.
void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    bench.Store().SetInt("Music", 1);
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("Music", 0));
}
BENCHMARK(BM_GetInt)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
