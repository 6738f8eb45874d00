// Navigation: the mesh build of a 60 x 60 m level with 10 buildings, one crowd step with 60 and
// with 600 agents walking to random destinations, and one path query across the map.

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Vec3;

// 60 x 60 m of ground and 10 buildings of 6 x 6 m and up, in two staggered rows.
std::vector<engine::NavBox> Level() {
    std::vector<engine::NavBox> boxes;
    boxes.push_back(engine::NavBox{.size = {60.0F, 0.0F, 60.0F}});
    for (int i = 0; i < 10; ++i) {
        // Five columns 12 m apart, from -24 to 24; the second row is shifted by 6 m below.
        // Building 0 stands at x -24, z -10, 4 m high and 6 m deep; building 5 at x -18, z 10, 8 m
        // high and 10 m deep. The centre is raised by half the height, so each base rests on y =
        // 0.
        const float x = -24.0F + 12.0F * static_cast<float>(i % 5);
        const float z = i < 5 ? -10.0F : 10.0F;
        const float h = 4.0F + static_cast<float>(i % 3) * 2.0F;
        boxes.push_back(engine::NavBox{
            .local_to_world =
                glm::translate(engine::Mat4(1.0F), Vec3(x + (i < 5 ? 0.0F : 6.0F), h * 0.5F, z)),
            .size = {6.0F, h, 6.0F + static_cast<float>(i % 2) * 4.0F},
            .kind = engine::NavGeometryKind::Building});
    }
    return boxes;
}

// A runtime on a temporary data folder, removed afterwards.
class BenchRuntime {
public:
    BenchRuntime() {
        // mkdtemp replaces the six X's in place, so the string itself ends up holding the real
        // folder name.
        dir_ = (std::filesystem::temp_directory_path() / "pompon-navbench-XXXXXX").string();
        if (mkdtemp(dir_.data()) == nullptr) {
            // An empty name tells the destructor there is no folder to remove, and the runtime
            // stays null, which callers must check through Get().
            dir_.clear();
            return;
        }
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeSettings{.data_dir = dir_});
        engine::Log::SetWriting(false);
    }
    ~BenchRuntime() {
        // The runtime goes first, so that its data folder still exists while it shuts down.
        runtime_.reset();
        engine::Log::SetWriting(true);
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }
    engine::Runtime* Get() { return runtime_.get(); }

private:
    std::string dir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// A random walkable point (seeded source: every run the same).
Vec3 RandomPoint(engine::NavigationSystem& nav, std::mt19937& rng) {
    // Stays 2 m inside the edges of the ground, which reaches 30 m each way from the centre.
    std::uniform_real_distribution<float> coord(-28.0F, 28.0F);
    // Points with no walkable surface near them, such as those inside a building, are drawn again.
    // There is no limit on the tries, so a mesh with walkable ground must be built before the
    // call.
    for (;;) {
        engine::NavHit hit;
        if (nav.SamplePosition({coord(rng), 0.0F, coord(rng)}, 1.0F, 1U, &hit)) {
            return hit.position;
        }
    }
}

void BM_NavMeshBuild(benchmark::State& state) {
    BenchRuntime rt;
    if (rt.Get() == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Made once outside the loop, so that only the build is timed.
    const std::vector<engine::NavBox> level = Level();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rt.Get()->Navigation().Build(level, "Bench"));
    }
    state.counters["polygons"] = static_cast<double>(rt.Get()->Navigation().Mesh()->PolygonCount());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// One crowd step (move and write positions back) with agents walking to random destinations;
// arrived agents get new ones outside the timing.
void BM_CrowdStep(benchmark::State& state) {
    BenchRuntime rt;
    if (rt.Get() == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::NavigationSystem& nav = rt.Get()->Navigation();
    // The mesh must come before the agents: their start points and destinations are sampled from
    // it.
    nav.Build(Level(), "Bench");
    std::mt19937 rng(7);
    std::vector<engine::NavAgent*> agents;
    engine::World& world = rt.Get()->GetWorld();
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject* obj = world.CreateObject("Agent" + std::to_string(i));
        obj->GetTransform().SetPosition(RandomPoint(nav, rng));
        auto* agent = obj->AddComponent<engine::NavAgent>();
        agent->Speed = 5.0F;
        agent->AngularSpeed = 360.0F;
        agent->AvoidOthers = state.range(1) != 0;
        agent->SetDestination(RandomPoint(nav, rng));
        agents.push_back(agent);
    }
    // An agent that failed to join would make the step cheaper and the item count below wrong, so
    // the run is given up.
    if (nav.CrowdCount() != state.range(0)) {
        state.SkipWithError("agents missing from the crowd");
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        nav.Step(1.0F / 50.0F);
        // Fifty steps of 1/50 s are one simulated second, in which an agent at speed 5 covers
        // about 5 m. Looking for arrivals only that often keeps the timer pauses few, while the
        // crowd goes on walking.
        if (++steps % 50 == 0) {
            state.PauseTiming();
            for (engine::NavAgent* a : agents) {
                if (a->RemainingDistance() < 1.0F) {
                    a->SetDestination(RandomPoint(nav, rng));
                }
            }
            state.ResumeTiming();
        }
    }
    // An item is one agent moved by one step: 1000 steps with 600 agents count as 600,000, which
    // makes the rates of both crowd sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Both crowd sizes run with avoidance on and then off, so its cost can be read from the
// difference.
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"agents", "avoidance"})
    ->Args({60, 1})
    ->Args({600, 1})
    ->Args({60, 0})
    ->Args({600, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTheMap(benchmark::State& state) {
    BenchRuntime rt;
    if (rt.Get() == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::NavigationSystem& nav = rt.Get()->Navigation();
    nav.Build(Level(), "Bench");
    // One path object serves every query and is read again after the loop.
    engine::NavPath path;
    for (auto _ : state) {
        // From one corner of the ground to the opposite one, about 79 m in a straight line, with
        // both rows of buildings in between.
        nav.CalculatePath({-28, 0, -28}, {28, 0, 28}, engine::NavigationSystem::kAllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    // A path that stops short would time a different search, so the result counts only if the last
    // query reached its goal.
    if (path.status != engine::NavPathStatus::Complete) {
        state.SkipWithError("no complete path");
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

}  // namespace
