// Cost of one due phase over many waiting routines.

#include <benchmark/benchmark.h>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"

namespace {

engine::Routine EveryFrame(int* resumes) {
    for (;;) {
        co_await engine::NextFrame();
        ++*resumes;
    }
}

engine::Routine LongWait() {
    co_await engine::WaitSeconds(1.0e6F);
}

// 10,000 routines that each wait for the next frame in a loop: one frame resumes them all.
void BM_ResumeDueNextFrame(benchmark::State& state) {
    engine::Clock clock;
    engine::RoutineScheduler scheduler(clock);
    int resumes = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        scheduler.Start(EveryFrame(&resumes), static_cast<std::uint64_t>(i));
    }
    for (auto _ : state) {
        clock.BeginFrame(1.0 / 50.0);
        scheduler.ResumeDue();
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeDueNextFrame)->Arg(10000);

// The same number of routines in a long timed wait: the phase only checks them.
void BM_ResumeDueNothingDue(benchmark::State& state) {
    engine::Clock clock;
    engine::RoutineScheduler scheduler(clock);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        scheduler.Start(LongWait(), static_cast<std::uint64_t>(i));
    }
    for (auto _ : state) {
        clock.BeginFrame(1.0 / 50.0);
        scheduler.ResumeDue();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeDueNothingDue)->Arg(10000);

}  // namespace
