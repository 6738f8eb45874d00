// The busiest frame of a race, drawn offscreen: the city map of the shipped levels, five groups
// standing in pyramids of 30 about the view and 150 figures more running along the street
// (near ones and far ones), every figure posed by its animator from the cheerleader's
// animation graph, seen by the level camera (60 degrees, 40 degrees down, 14 m away). About 300
// figures in all, at 540 x 960. `Draw` times the drawing to its finish with the poses held, with
// the renderer's coarse meshes for small figures (low_detail:1) and without them (0); `Frame`
// adds the world's frame (animators stepping) to it.

#include <benchmark/benchmark.h>

#include "OffscreenBenchSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"
#include "gameplay/CheerleaderContent.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int kGroups = 5;
constexpr int kPyramidMembers = 30;
constexpr int kRunners = 150;
constexpr int kPyramidWidth = 8;  // members in the bottom ring

engine::SceneObject* AddFigure(engine::World& world, const Vec3& at, float yaw,
                               const std::shared_ptr<engine::Material>& colour, bool run) {
    engine::SceneObject* f = world.CreateObject("Cheerleader");
    // Inactive while built, so that the animator takes up its graph when it wakes.
    f->SetActive(false);
    f->GetTransform().SetPosition(at);
    f->GetTransform().SetEulerAngles(Vec3(0.0F, yaw, 0.0F));
    auto* animator = f->AddComponent<engine::Animator>();
    animator->Graph = "Cheerleader";
    f->SetActive(true);
    animator->SetBool("Run", run);
    if (!run) {
        animator->SetBool("TwoHandedIdle", true);
        animator->SetTrigger("PyramidIdle");
    }
    auto* r = f->AddComponent<engine::FigureRenderer>();
    r->Materials = {"NeutralWhite", "Skin", "Hair"};
    r->SetMaterial(0, colour);
    return f;
}

struct Race {
    std::string dir;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::Runtime> runtime;
    Vec2 size{540.0F, 960.0F};

    bool Make(benchmark::State& state) {
        gameplay::RegisterCheerleaderContent();
        if (!bench_support::MakeTempDir(state, dir) ||
            !bench_support::MakeOffscreen(state, size, context, renderer)) {
            return false;
        }
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeSettings{.data_dir = dir, .screen_size_px = size});
        game::RegisterAllComponents(runtime->Registry());
        engine::World& world = runtime->GetWorld();
        const engine::SceneObject* map = world.GetTemplate("CityMap");
        if (map == nullptr) {
            state.SkipWithError("no CityMap template");
            return false;
        }
        world.Clone(*map)->SetActive(true);

        engine::SceneObject* cam = world.CreateObject("Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->FieldOfView = 60.0F;
        camera->NearClipPlane = 0.3F;
        camera->FarClipPlane = 500.0F;
        const Vec3 target(0.0F, 1.0F, 4.0F);
        const float pitch = glm::radians(40.0F);
        cam->GetTransform().SetPosition(target +
                                        14.0F * Vec3(0.0F, std::sin(pitch), -std::cos(pitch)));
        cam->GetTransform().LookAt(target);

        const Color colours[kGroups] = {{0.95F, 0.2F, 0.45F, 1},
                                        {0.2F, 0.5F, 0.95F, 1},
                                        {0.2F, 0.8F, 0.3F, 1},
                                        {0.95F, 0.75F, 0.1F, 1},
                                        {0.6F, 0.3F, 0.9F, 1}};
        std::shared_ptr<engine::Material> groups[kGroups];
        for (int g = 0; g < kGroups; ++g) {
            groups[g] = engine::Material::Create("Group" + std::to_string(g), colours[g]);
        }
        // Pyramids: rings of shrinking width, each standing on the shoulders of the one below.
        const Vec3 centres[kGroups] = {{0, 0, 5}, {-6, 0, 11}, {6, 0, 14}, {-5, 0, 1}, {5, 0, 3}};
        for (int g = 0; g < kGroups; ++g) {
            int placed = 0;
            for (int row = 0; placed < kPyramidMembers; ++row) {
                const int width = std::max(kPyramidWidth - row, 1);
                const float radius = 0.12F * static_cast<float>(width);
                for (int k = 0; k < width && placed < kPyramidMembers; ++k, ++placed) {
                    const float angle = 6.2832F * static_cast<float>(k) / static_cast<float>(width);
                    const Vec3 at =
                        centres[g] + Vec3(radius * std::cos(angle), 1.45F * static_cast<float>(row),
                                          radius * std::sin(angle));
                    AddFigure(world, at, 180.0F, groups[g], false);
                }
            }
        }
        // Runners in a fixed scatter along the street ahead, from the bottom of the view to
        // far up it, and a few off to the sides.
        for (int i = 0; i < kRunners; ++i) {
            const float t = static_cast<float>(i);
            const float half_width = i % 10 == 0 ? 27.0F : 9.0F;
            const Vec3 at(-half_width + std::fmod(t * 7.3F, 2.0F * half_width), 0.0F,
                          -3.0F + std::fmod(t * 11.9F, 45.0F));
            AddFigure(world, at, std::fmod(t * 47.0F, 360.0F), groups[i % kGroups], true);
        }
        // Let every animator take up its graph and blend into its state.
        for (int i = 0; i < 30; ++i) {
            runtime->Frame();
        }
        return true;
    }
    void Draw() {
        renderer->Draw(runtime->GetWorld(), size);
        context->Finish();
    }
    ~Race() {
        renderer.reset();
        runtime.reset();
        context.reset();
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }
};

void Report(benchmark::State& state, const engine::RenderStats& stats) {
    state.counters["objects"] = stats.objects_drawn;
    state.counters["culled"] = stats.objects_culled;
    state.counters["low_detail"] = stats.objects_low_detail;
    state.counters["triangles"] = stats.triangles;
    state.counters["draw_calls"] = stats.draw_calls;
}

void BM_BusiestFrameDraw(benchmark::State& state) {
    Race race;
    if (!race.Make(state)) {
        return;
    }
    if (state.range(0) == 0) {
        race.runtime->GetWorld().FindFirst<engine::RenderSettings>()->LowDetailBelowPx = 0.0F;
    }
    race.Draw();  // uploads out of the way
    for (auto _ : state) {
        race.Draw();
    }
    Report(state, race.renderer->LastStats());
}
BENCHMARK(BM_BusiestFrameDraw)
    ->ArgName("low_detail")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BusiestFrame(benchmark::State& state) {
    Race race;
    if (!race.Make(state)) {
        return;
    }
    race.Draw();
    for (auto _ : state) {
        race.runtime->Frame();
        race.Draw();
    }
    Report(state, race.renderer->LastStats());
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
