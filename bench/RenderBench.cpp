// One offscreen frame of a level-sized scene: 300 posed figures, a ground, 10 buildings and a
// screenful of UI quads, at phone sizes. Drawing is timed to its finish; reading the picture
// back (the screenshot path) is timed on its own.

#include <benchmark/benchmark.h>

#include "OffscreenBenchSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/FigurePose.h"
#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/CheerleaderContent.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Times drawing a populated level offscreen, and separately reading the picture back. Both
// benchmarks go through Bench::Make, which takes the picture size from the benchmark arguments,
// sets up the context and renderer, builds the level and steps the world once. Bench::Frame then
// draws the world and after it the UI list. The world is not stepped again, so the timed frames
// repeat the same scene, with BenchPose holding a fixed pose for each figure.
class BenchPose : public engine::Component, public engine::PoseSource {
public:
    engine::FigurePose pose;
    const engine::FigurePose& CurrentPose() const override { return pose; }
    std::string CurrentStateName() const override { return "Run"; }
};

void BuildLevel(engine::World& world) {
    engine::SceneObject* cam = world.CreateObject("Camera");
    cam->AddComponent<engine::Camera>()->FieldOfView = 55.0F;
    cam->GetTransform().SetPosition(Vec3(0, 9, -10));
    cam->GetTransform().LookAt(Vec3(0, 0, 8));
    world.CreateObject("Sun")
        ->AddComponent<engine::DirectionalLight>()
        ->GetTransform()
        .SetEulerAngles(Vec3(50, 30, 0));

    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetLocalScale(Vec3(60, 1, 120));
    auto* g = ground->AddComponent<engine::MeshRenderer>();
    g->MeshName = "Plane";
    g->SetMaterial(0, engine::Material::Create("Street", Color(0.45F, 0.47F, 0.5F, 1)));
    auto building = engine::Material::Create("Building", Color(0.9F, 0.85F, 0.75F, 1));
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject* b = world.CreateObject("Building");
        // Buildings alternate between the two sides, 4 units apart in depth: the first is at z 0,
        // the last at z 36. Their heights run through 6, 8 and 10.
        b->GetTransform().SetPosition(Vec3(i % 2 == 0 ? -9.0F : 9.0F, 3, 4.0F * i));
        b->GetTransform().SetLocalScale(Vec3(6, 6 + (i % 3) * 2, 6));
        b->AddComponent<engine::MeshRenderer>()->SetMaterial(0, building);
    }
    const Color groups[3] = {
        {0.95F, 0.2F, 0.45F, 1}, {0.2F, 0.5F, 0.95F, 1}, {0.2F, 0.8F, 0.3F, 1}};
    auto skin = engine::Material::Create("Skin", Color(0.96F, 0.78F, 0.64F, 1));
    for (int i = 0; i < 300; ++i) {
        engine::SceneObject* f = world.CreateObject("Cheerleader");
        // Rows of 15, which makes 20 rows for 300 figures. The integer division gives the row:
        // figure 17 is column 2 of row 1, so x is -5 and z is 1.4.
        f->GetTransform().SetPosition(
            Vec3(-7.0F + static_cast<float>(i % 15), 0, static_cast<float>(i / 15) * 1.4F));
        auto* pose = f->AddComponent<BenchPose>();
        // The phase shifts from figure to figure, so neighbours do not share one pose.
        const float phase = static_cast<float>(i) * 0.7F;
        pose->pose.leg_left_swing = 35.0F * std::sin(phase);
        pose->pose.leg_right_swing = -pose->pose.leg_left_swing;
        pose->pose.arm_left_raise = 20.0F + 150.0F * static_cast<float>(i % 2);
        pose->pose.arm_right_raise = 170.0F;
        auto* r = f->AddComponent<engine::FigureRenderer>();
        r->SetMaterial(0, engine::Material::Create("Group", groups[i % 3]));
        r->SetMaterial(1, skin);
    }
}

// The draw commands keep a pointer to the texture, so it is a static that outlives the returned
// list.
engine::UiDrawList MakeUi(Vec2 size) {
    // 40 panels and buttons across the screen, a quarter of them textured.
    static engine::UiTexture texture = [] {
        engine::UiTexture t{.width = 256, .height = 256};
        t.rgba.assign(256 * 256 * 4, 200);
        return t;
    }();
    engine::UiDrawList list;
    list.screen_size_px = size;
    for (int i = 0; i < 40; ++i) {
        // A grid of 4 columns and 10 rows in fractions of the screen. At 540 x 960, quad 5 is
        // column 1 of row 1 and starts at (151.2, 134.4). The last column ends at 0.94 of the
        // width and the last row at 0.92 of the height, so all quads are on screen.
        const Vec2 lo(size.x * 0.05F + static_cast<float>(i % 4) * size.x * 0.23F,
                      size.y * (0.05F + 0.09F * static_cast<float>(i / 4)));
        const Vec2 hi = lo + Vec2(size.x * 0.2F, size.y * 0.06F);
        // Indices count from the start of the whole vertex list, so a quad's own four must be
        // offset by the vertices already there.
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        const Color c(1.0F, 1.0F, 1.0F, 0.8F);
        list.vertices.push_back({lo, Vec2(0, 0), c});
        list.vertices.push_back({Vec2(hi.x, lo.y), Vec2(1, 0), c});
        list.vertices.push_back({hi, Vec2(1, 1), c});
        list.vertices.push_back({Vec2(lo.x, hi.y), Vec2(0, 1), c});
        const auto first = static_cast<std::uint32_t>(list.indices.size());
        // Two triangles that share the diagonal from `lo` to `hi`.
        list.indices.insert(list.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({i % 4 == 0 ? &texture : nullptr, first, 6});
    }
    return list;
}

struct Bench {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::UiDrawList ui;
    Vec2 size;

    bool Make(benchmark::State& state) {
        gameplay::RegisterCheerleaderContent();
        size = Vec2(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
        // The folder comes first; if it fails, no context is attempted. A false result leaves the
        // remaining pointers null, which the destructor copes with.
        if (!bench_support::MakeTempDir(state, dir) ||
            !bench_support::MakeOffscreen(state, size, context, renderer)) {
            return false;
        }
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeSettings{.data_dir = dir, .screen_size_px = size});
        BuildLevel(runtime->GetWorld());
        runtime->Frame();
        ui = MakeUi(size);
        return true;
    }
    void Frame() {
        renderer->Draw(runtime->GetWorld(), size);
        renderer->DrawUi(ui, size);
    }
    ~Bench() {
        // The renderer goes before the context, since GL objects can be released only while their
        // context exists. The folder goes last, when the runtime no longer uses it.
        renderer.reset();
        runtime.reset();
        context.reset();
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }
};

void BM_OffscreenFrame300Figures(benchmark::State& state) {
    Bench b;
    if (!b.Make(state)) {
        return;
    }
    b.Frame();  // uploads out of the way
    b.context->Finish();
    for (auto _ : state) {
        b.Frame();
        // GL may queue commands and return early; without waiting, the loop would time little more
        // than their submission.
        b.context->Finish();
    }
    // Copied after a Frame, which ends with the UI. The world is then drawn once more on its own,
    // outside the timing, and `draw_calls` adds the two figures.
    const engine::RenderStats stats = b.renderer->LastStats();
    b.renderer->Draw(b.runtime->GetWorld(), b.size);
    state.counters["objects"] = b.renderer->LastStats().objects_drawn;
    state.counters["triangles"] = b.renderer->LastStats().triangles;
    state.counters["draw_calls"] = b.renderer->LastStats().draw_calls + stats.draw_calls;
}
// Wall-clock time is used because waiting for the GPU hardly shows in CPU time.
BENCHMARK(BM_OffscreenFrame300Figures)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadPixels(benchmark::State& state) {
    Bench b;
    if (!b.Make(state)) {
        return;
    }
    // Drawn once, untimed, so that there is a picture to read.
    b.Frame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.context->ReadPixels());
    }
}
BENCHMARK(BM_ReadPixels)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
