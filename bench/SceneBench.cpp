// One frame of a scene with 1000 objects, each carrying one per-frame component.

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

}  // namespace
