// The busiest level's frame drawn offscreen at 540 x 960: the native figure the browser build's
// frame benchmark (bench/web/frame-bench.mjs) is read against. Both reach the same moment of the
// same level through bench/web/busiest-level.txt.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenBenchSupport.h"
#include "engine/app/Runtime.h"
#include "game/GameComponents.h"
#include "game/HeadlessScript.h"

namespace {

void BM_BusiestLevelOffscreenFrame(benchmark::State& state) {
    // The context first: it must be current while the renderer exists.
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
    const engine::Vec2 size(540.0F, 960.0F);
    if (!bench_support::MakeOffscreen(state, size, context, renderer)) {
        return;
    }
    std::string dir;
    if (!bench_support::MakeTempDir(state, dir)) {
        return;
    }
    {
        engine::Runtime runtime(engine::RuntimeSettings{.data_dir = dir, .screen_size_px = size});
        game::RegisterAllComponents(runtime.Registry());
        std::string error;
        const std::filesystem::path road =
            std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR) / "../bench/web/busiest-level.txt";
        const auto script = game::HeadlessScript::Load(road, error);
        if (!runtime.Start().ok || !script || !script->Run(runtime).ok) {
            state.SkipWithError(("the busiest level cannot be reached: " + error).c_str());
        } else {
            runtime.SetRenderer(renderer.get());
            runtime.Frame();  // uploads out of the way
            context->Finish();
            for (auto _ : state) {
                runtime.Frame();
                context->Finish();
            }
            runtime.SetRenderer(nullptr);
        }
        runtime.Shutdown();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BusiestLevelOffscreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
