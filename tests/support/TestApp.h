#pragma once
// A headless application for tests: fixed clock, temporary data and assets folders, scripted
// input and a log capture. Build it, register components (the engine's are there already; the
// game's with `RegisterAllComponents`, or only the types the test needs), load a scene, run
// frames, check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/GameComponents.h"
#include "support/TempDir.h"

namespace testing_support {

struct TestAppOptions {
    std::uint64_t seed = 1;
    engine::ClockSettings clock;
    /// When true the assets folder is a temporary one the test fills with `WriteAsset`;
    /// otherwise the repository's `assets/`.
    bool temp_assets = true;
    /// When set, the persistent-data folder (kept afterwards, e.g. for a second run on the same
    /// data); otherwise the temporary folder `Data()`.
    std::filesystem::path data_dir;
};

class TestApp {
public:
    explicit TestApp(const TestAppOptions& options = {})
        : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeSettings{
              .assets_dir = options.temp_assets ? assets_.Path()
                                                : std::filesystem::path(ENGINE_DEFAULT_ASSETS_DIR),
              .data_dir = options.data_dir.empty() ? data_.Path() : options.data_dir,
              .seed = options.seed,
              .clock = options.clock})) {
        runtime_->SetInputSource(&input_);
    }

    engine::Runtime& Rt() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    engine::ScriptedInput& Script() { return input_; }
    engine::LogCapture& Logs() { return log_; }
    const TempDir& Data() const { return data_; }
    const TempDir& Assets() const { return assets_; }

    /// Registers every component type above the engine's, layer by layer, as the game does.
    void RegisterAllComponents() { game::RegisterAllComponents(runtime_->Registry()); }
    /// Writes a file into the temporary assets folder.
    void WriteAsset(const std::filesystem::path& relative, std::string_view text) {
        assets_.Write(relative, text);
    }
    /// Builds the current scene from JSON text; fails the test on an error.
    void LoadScene(std::string_view json, std::string_view label = "test.json") {
        const engine::LoadResult r = World().LoadSceneFromText(json, label);
        ASSERT_TRUE(r.ok) << r.error;
    }
    void RunFrames(int n) { runtime_->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& done, int max_frames) {
        return runtime_->RunUntil(done, max_frames);
    }

private:
    // Declaration order matters: folders and capture outlive the runtime.
    engine::LogCapture log_;
    TempDir data_;
    TempDir assets_;
    engine::ScriptedInput input_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
