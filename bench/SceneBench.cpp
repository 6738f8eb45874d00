// One frame of a scene with 1000 objects, each carrying one per-frame component; loading a wide
// scene.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0F;

protected:
    void OnFrame() override {
        angle += 1.0F;
        GetTransform().SetLocalEulerAngles({0.0F, angle, 0.0F});
    }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "pompon-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Runtime runtime(engine::RuntimeSettings{.data_dir = dir});
        engine::World& world = runtime.GetWorld();
        engine::SceneObject* root = world.CreateObject("Root");
        for (int i = 0; i < 1000; ++i) {
            world.CreateObject("Spinner" + std::to_string(i), i % 2 == 0 ? root : nullptr)
                ->AddComponent<Spinner>();
        }
        runtime.Frame();  // first-frame hooks out of the way
        for (auto _ : state) {
            runtime.Frame();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

/// Names another object of the scene.
class Pointer : public engine::Component {
    SCENE_COMPONENT(Pointer)
public:
    engine::Ref<engine::SceneObject> Target;
    static void Bind(auto& b) { b.Field("Target", &Pointer::Target); }
};

// Loading a wide scene: one object with N children, each naming its neighbour by path. Linear
// in N: no search of the siblings per child or per reference.
void BM_LoadWideSceneWithReferences(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "pompon-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::string text = R"({"objects": [{"name": "Level", "children": [)";
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ", ");
        text += R"({"name": "C)" + std::to_string(i) +
                R"(", "components": [{"type": "Pointer", "fields": {"Target": "Level/C)" +
                std::to_string((i + 1) % count) + R"("}}]})";
    }
    text += "]}]}";
    {
        engine::Runtime runtime(engine::RuntimeSettings{.data_dir = dir});
        runtime.Registry().Add<Pointer>();
        for (auto _ : state) {
            if (!runtime.GetWorld().LoadSceneFromText(text, "wide.json").ok) {
                state.SkipWithError("the scene did not load");
                break;
            }
        }
    }
    std::filesystem::remove_all(dir);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWideSceneWithReferences)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
