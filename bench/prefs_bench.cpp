// What one preference write costs the frame that makes it: a committed SetInt in WAL mode with
// checkpoints on the background thread. Run with --benchmark_repetitions to see the median.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/device/sqlite_preference_store.h"

namespace {

// A store in a fresh folder of its own, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-prefs-bench-XXXXXX").string();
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

// Reads come from memory.
void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    bench.Store().SetInt("Music", 1);
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("Music", 0));
}
BENCHMARK(BM_GetInt)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
