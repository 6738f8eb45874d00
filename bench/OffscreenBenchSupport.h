#pragma once
// What the drawing benchmarks share: a temporary data folder and an offscreen GL context with
// its renderer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"

namespace bench_support {

/// A new temporary folder into `dir` (the caller removes it); false and the benchmark skipped
/// when none can be made.
inline bool MakeTempDir(benchmark::State& state, std::string& dir) {
    dir = (std::filesystem::temp_directory_path() / "pompon-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        dir.clear();
        state.SkipWithError("no temporary folder");
        return false;
    }
    return true;
}

/// An offscreen context of `size` pixels, current, and a renderer for it (the context must
/// outlive the renderer); false and the benchmark skipped with the reason (no EGL display here).
inline bool MakeOffscreen(benchmark::State& state, engine::Vec2 size,
                          std::unique_ptr<engine::OffscreenContext>& context,
                          std::unique_ptr<engine::GlRenderer>& renderer) {
    std::string error;
    context =
        engine::OffscreenContext::Create(static_cast<int>(size.x), static_cast<int>(size.y), error);
    if (context == nullptr || !(renderer = engine::GlRenderer::Create(error))) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

}  // namespace bench_support
