// pompon: the game. Until the window exists, every run is headless.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneDump.h"
#include "game/CommandLine.h"
#include "game/GameComponents.h"
#include "game/HeadlessScript.h"
#include "services/HapticLibraryImplementor.h"
#include "services/RecordingHapticsDevice.h"

namespace {

int CountObjects(const engine::SceneObject& o) {
    int n = 1;
    for (const engine::SceneObject* c : o.Children()) {
        n += CountObjects(*c);
    }
    return n;
}

int CountObjects(const engine::Scene& s) {
    int n = 0;
    for (const engine::SceneObject* r : s.Roots()) {
        n += CountObjects(*r);
    }
    return n;
}

// `--script ARG`: the file ARG when there is one, else ARG as the script text.
std::optional<game::HeadlessScript> ReadScript(const std::string& arg, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(arg, ec)) {
        return game::HeadlessScript::Load(arg, error);
    }
    std::optional<game::HeadlessScript> script = game::HeadlessScript::Parse(arg, error);
    if (!script && arg.find_first_of(" \t\n;") == std::string::npos) {
        // One word that is no step: most likely a file name.
        error = "cannot read the script file '" + arg + "' (" + error + ")";
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = game::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "pompon: %s\n%s", error.c_str(), game::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(game::Usage(), stdout);
        return 0;
    }
    std::optional<game::HeadlessScript> script;
    if (!cl->script.empty()) {
        script = ReadScript(cl->script, error);
        if (!script) {
            std::fprintf(stderr, "pompon: %s\n", error.c_str());
            return 2;
        }
    }
    if (!cl->headless) {
        std::puts("pompon: no window yet in this build; running headless.");
    }

    // Headless runs record haptics instead of reaching for a game controller.
    CHapticLibraryImplementor::SetDeviceFactory(
        [] { return std::make_unique<CRecordingHapticsDevice>(); });

    engine::RuntimeSettings settings;
    settings.seed = cl->seed;
    if (!cl->assets_dir.empty()) {
        settings.assets_dir = cl->assets_dir;
    }
    if (!cl->data_dir.empty()) {
        settings.data_dir = cl->data_dir;
    }
    engine::Runtime runtime(settings);
    game::RegisterGameComponents(runtime.Registry());

    const engine::LoadResult start = runtime.Start();
    if (!start.ok) {
        std::fprintf(stderr, "pompon: cannot start: %s\n", start.error.c_str());
        return 1;
    }
    const int failed_before = runtime.GetWorld().FailedLoadCount();
    bool script_failed = false;
    if (script) {
        const game::HeadlessScript::Result result = script->Run(runtime);
        std::fputs(game::HeadlessScript::Summary(result).c_str(), stdout);
        if (!result.ok) {
            std::fprintf(stderr, "pompon: %s\n", result.error.c_str());
            script_failed = true;
        }
    } else {
        for (int i = 0; i < cl->frames; ++i) {
            runtime.Frame();
            if (runtime.GetWorld().FailedLoadCount() != failed_before) {
                std::fprintf(stderr, "pompon: scene load failed: %s\n",
                             runtime.GetWorld().LastLoadError().c_str());
                break;
            }
        }
    }
    const bool load_failed = runtime.GetWorld().FailedLoadCount() != failed_before;

    const engine::World& world = runtime.GetWorld();
    const engine::Scene& scene = world.CurrentScene();
    std::printf("pompon headless: %lld frames at %.3f s, %.2f s of game time (seed %llu)\n",
                static_cast<long long>(runtime.GetClock().FrameCount()),
                static_cast<double>(runtime.GetClock().FixedStep()), runtime.GetClock().GameTime(),
                static_cast<unsigned long long>(cl->seed));
    std::printf("scene: %s (build index %d), %d objects, %zu components; %d scene loads\n",
                scene.Name().c_str(), scene.BuildIndex(), CountObjects(scene),
                world.ComponentCount(), world.LoadCount());
    std::printf("kept across scene loads: %d objects\n", CountObjects(world.SurvivingObjects()));
    if (cl->dump) {
        std::cout << engine::DumpScene(scene).dump(2) << "\n";
    }
    return load_failed || script_failed ? 1 : 0;
}
