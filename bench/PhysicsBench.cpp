// One physics step: bodies and trigger zones over a ground and 10 buildings.
// Arguments: number of bodies (half as many triggers), and whether bodies may go to rest
// (0: every body stays awake, the cost of a scene in full motion).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kLevelHalf = 40.0F;

// A small fixed sequence so every run builds the same level.
class Sequence {
public:
    float Next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const float unit = static_cast<float>(state_ >> 40U) / static_cast<float>(1U << 24U);
        return lo + (hi - lo) * unit;
    }

private:
    std::uint64_t state_ = 12345;
};

engine::BoxCollider* AddBox(engine::World& world, const engine::Vec3& at, const engine::Vec3& size,
                            bool trigger, float yaw_deg = 0.0F) {
    engine::SceneObject* o = world.CreateObject("Box");
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetEulerAngles({0.0F, yaw_deg, 0.0F});
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->Size = size;
    c->IsTrigger = trigger;
    return c;
}

void BuildLevel(engine::World& world, int bodies, int triggers) {
    Sequence seq;
    AddBox(world, {0, -0.5F, 0}, {2 * kLevelHalf, 1, 2 * kLevelHalf}, false);
    for (int i = 0; i < 10; ++i) {
        const float h = seq.Next(3, 12);
        AddBox(world, {seq.Next(-30, 30), h / 2, seq.Next(-30, 30)},
               {seq.Next(4, 10), h, seq.Next(4, 10)}, false, seq.Next(0, 90));
    }
    for (int i = 0; i < triggers; ++i) {
        AddBox(world, {seq.Next(-35, 35), 1, seq.Next(-35, 35)}, {2, 2, 2}, true);
    }
    for (int i = 0; i < bodies; ++i) {
        engine::BoxCollider* c =
            AddBox(world, {seq.Next(-35, 35), seq.Next(1, 15), seq.Next(-35, 35)},
                   {0.6F, 1.8F, 0.6F}, false);
        auto* b = c->Object().AddComponent<engine::RigidBody>();
        b->SetVelocity({seq.Next(-4, 4), seq.Next(0, 3), seq.Next(-4, 4)});
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "pompon-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::RuntimeSettings settings{.data_dir = dir};
        if (state.range(1) == 0) {
            settings.physics.sleep_speed = 0.0F;  // never slow enough: nobody rests
        }
        engine::Runtime runtime(settings);
        const int bodies = static_cast<int>(state.range(0));
        BuildLevel(runtime.GetWorld(), bodies, bodies / 2);
        engine::PhysicsWorld& physics = runtime.Physics();
        // Two seconds: the bodies have landed (and, when they may, gone to rest).
        for (int i = 0; i < 100; ++i) {
            physics.Step(0.02F);
        }
        for (auto _ : state) {
            physics.Step(0.02F);
        }
        state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"bodies", "rest"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({400, 0})
    ->Args({1600, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
