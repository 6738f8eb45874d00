// Preference store writes: each one a committed transaction (WAL, synchronous=NORMAL).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace {

// 1000 SetInt calls into a fresh store file; reports the time per write as well.
void BM_PrefStore1000Writes(benchmark::State& state) {
    // Times 1000 integer writes into a newly opened store; opening and closing it happen with the
    // clock paused. The stores share one temporary folder, removed after the last iteration.
    constexpr int kWrites = 1000;
    std::string pattern = (std::filesystem::temp_directory_path() / "pompon-prefs-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    std::vector<std::string> keys;
    for (int i = 0; i < kWrites; ++i) {
        keys.push_back("key" + std::to_string(i));
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The file name changes with the round (prefs0, prefs1), so no iteration finds keys
        // written by an earlier one.
        auto store = engine::PrefStore::Open({.file = dir / ("prefs" + std::to_string(round++))});
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            benchmark::DoNotOptimize(store->SetInt(keys[i], i));
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
    std::error_code ec;
    // This overload reports failure through `ec` instead of throwing.
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefStore1000Writes)->Unit(benchmark::kMillisecond);

}  // namespace
