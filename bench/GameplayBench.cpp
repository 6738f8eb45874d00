// One frame of the game at the busiest moment of a level: the shipped first level in play, the
// player's pyramid at 45 members (its main cheerleader and 44 absorbed) and 51 neutrals
// wandering (the container's limit of 50 and the one spawn beyond it), the joystick held.
// Everything of the frame but drawing (input, physics, every component, routines, the crowd,
// the camera rig) with the null renderer; then 4x as many neutrals, to show how the cost grows;
// then one offscreen frame of that moment at 540 x 960 (skipped without EGL). Last, the same
// moment in the party level with its four rival groups deciding (each with a pyramid of 12)
// and 20 pompon pickups lying about the player.

#include <benchmark/benchmark.h>

#include "OffscreenBenchSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameManagerBase.h"
#include "framework/GenericGameObjectContainer.h"
#include "game/GameComponents.h"
#include "game/HeadlessScript.h"
#include "game/StickGesture.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "gameplay/WayPoint.h"
#include "rivals/AIGroup.h"
#include "rivals/FeverModeBehaviour.h"
#include "rivals/NeutralAIContainer.h"

namespace {

constexpr int kPyramidMembers = 45;
constexpr int kNeutrals = 51;
constexpr int kRivalMembers = 12;
constexpr int kPompons = 20;

struct Level {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    engine::ScriptedInput input;
    float angle = 0.0F;

    ~Level() {
        runtime.reset();
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }

    // The first level in play at its busiest; false (and the state skipped) when it cannot be.
    bool Make(benchmark::State& state, int neutrals, engine::Vec2 screen,
              const char* scene = nullptr) {
        if (!bench_support::MakeTempDir(state, dir)) {
            return false;
        }
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeSettings{.data_dir = dir, .screen_size_px = screen});
        game::RegisterAllComponents(runtime->Registry());
        if (!runtime->Start().ok) {
            state.SkipWithError("the game does not start");
            return false;
        }
        if (scene != nullptr &&
            !runtime->GetWorld()
                 .LoadSceneNow(runtime->GetWorld().GetSceneList().IndexOf(scene))
                 .ok) {
            state.SkipWithError("the scene does not load");
            return false;
        }
        std::string error;
        const auto play =
            game::HeadlessScript::Parse("play; wait until WaitLevelFinish; wait 0.2", error);
        if (!play || !play->Run(*runtime).ok) {
            state.SkipWithError("the first level does not start");
            return false;
        }
        runtime->SetInputSource(&input);
        CProductSpecificLevelProcessor* level =
            CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
        const CProductSpecificGameManager* manager =
            CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get();
        engine::World& world = runtime->GetWorld();
        // Found in the scene as well, so that the moment can be built before the level object
        // hands them out.
        CPlayerGroup* player_group = level != nullptr && level->PlayerGroup.Get() != nullptr
                                         ? level->PlayerGroup.Get()
                                         : world.FindFirst<CPlayerGroup>();
        const CGenericGameObjectContainer* templates =
            manager != nullptr && manager->GetGenericGameObjectContainer() != nullptr
                ? manager->GetGenericGameObjectContainer()
                : world.FindFirst<CGenericGameObjectContainer>();
        engine::SceneObject* neutral =
            templates != nullptr
                ? templates->GetGameObject(level != nullptr ? level->GetLevelKeyIndex() : 0, 0)
                : nullptr;
        if (level == nullptr || player_group == nullptr || neutral == nullptr) {
            state.SkipWithError(
                "the first level has no level processor, player's group or neutral template");
            return false;
        }
        // The clock of the level never runs out while it is measured.
        level->GameTimeSec = 1e9F;
        CPlayerGroup& player = *player_group;
        const engine::Vec3 at = player.GetTransform().Position();
        for (int i = player.GetGroupCount(); i < kPyramidMembers; ++i) {
            engine::SceneObject* member = world.Clone(*neutral, at, engine::Quat(1, 0, 0, 0));
            member->SetActive(true);
            if (CAbsoringController* absorbing = player.GetAbsoringController()) {
                absorbing->OnAbsorbCheerLeader(*member->GetComponent<CCheerleaderBase>(), false);
            }
        }
        if (scene != nullptr) {
            // The rivals at the size of a busy race, and pompons spilled around the player.
            for (const engine::Ref<CAIGroup>& r : level->AIGroups) {
                CAIGroup* rival = r.Get();
                CAbsoringController* absorbing =
                    rival != nullptr ? rival->GetAbsoringController() : nullptr;
                for (int i = 1; absorbing != nullptr && i < kRivalMembers; ++i) {
                    engine::SceneObject* member = world.Clone(
                        *neutral, rival->GetTransform().Position(), engine::Quat(1, 0, 0, 0));
                    member->SetActive(true);
                    absorbing->OnAbsorbCheerLeader(*member->GetComponent<CCheerleaderBase>(),
                                                   false);
                }
            }
            engine::SceneObject* pompon = templates->GetGameObject(level->GetLevelKeyIndex(), 1);
            for (int i = 0; pompon != nullptr && i < kPompons; ++i) {
                const float a = 0.31F * static_cast<float>(i);
                const engine::Vec3 spot =
                    at + engine::Vec3(std::cos(a) * 6.0F, 1.0F, std::sin(a) * 6.0F);
                world.Clone(*pompon, spot, engine::Quat(1, 0, 0, 0))->SetActive(true);
            }
        }
        // The neutrals beyond those placed, spawned at waypoints as the spawner does.
        const std::vector<CWayPoint*> way_points = world.FindAll<CWayPoint>();
        if (way_points.empty()) {
            state.SkipWithError("the first level has no waypoints");
            return false;
        }
        CNeutralAIContainer* container = level->GetNeutralAIContainer();
        const int placed = container != nullptr
                               ? static_cast<int>(container->GetNeutralAIs().size())
                               : static_cast<int>(level->NeutralAIs.size());
        for (int i = placed; i < neutrals; ++i) {
            if (level->NeutralCheerleaderSpawner != nullptr) {
                level->NeutralCheerleaderSpawner->SpawnObj();
                continue;
            }
            const engine::Vec3 spot = way_points[static_cast<std::size_t>(i) % way_points.size()]
                                          ->GetTransform()
                                          .Position();
            world.Clone(*neutral, spot, engine::Quat(1, 0, 0, 0))->SetActive(true);
        }
        // Settle the newcomers (first frames, jumps started) before measuring.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        return true;
    }

    // One frame with the finger on the joystick, turning slowly so the group keeps running.
    void Frame() {
        angle += 0.01F;
        const CGameManagerBase* manager = CGameManagerBase::Instance.Get();
        game::StickGesture::Hold(input, runtime->GetClock().FrameCount() + 1, *runtime,
                                 manager != nullptr ? manager->Joystick.Get() : nullptr,
                                 engine::Vec2(std::cos(angle), std::sin(angle)));
        runtime->Frame();
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    Level level;
    if (!level.Make(state, static_cast<int>(state.range(0)), engine::Vec2(540.0F, 960.0F))) {
        return;
    }
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["objects"] = static_cast<double>(level.runtime->GetWorld().ComponentCount());
}
BENCHMARK(BM_GameplayFrame)
    ->Arg(kNeutrals)
    ->Arg(4 * kNeutrals)
    ->ArgName("neutrals")
    ->Unit(benchmark::kMicrosecond);

void BM_OffscreenGameplayFrame(benchmark::State& state) {
    // The context first: it must be current while the renderer exists.
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
    if (!bench_support::MakeOffscreen(state, engine::Vec2(540.0F, 960.0F), context, renderer)) {
        return;
    }
    {
        Level level;
        if (!level.Make(state, kNeutrals, engine::Vec2(540.0F, 960.0F))) {
            return;
        }
        level.runtime->SetRenderer(renderer.get());
        level.Frame();  // uploads out of the way
        context->Finish();
        for (auto _ : state) {
            level.Frame();
            context->Finish();
        }
        level.runtime->SetRenderer(nullptr);
    }
}
BENCHMARK(BM_OffscreenGameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

void BM_GameplayFrameWithRivals(benchmark::State& state) {
    Level level;
    if (!level.Make(state, kNeutrals, engine::Vec2(540.0F, 960.0F), "PartyLevel")) {
        return;
    }
    // A fever throw is always in flight: a new one at the first rival as soon as one lands.
    const CProductSpecificLevelProcessor* processor =
        CProductSpecificLevelProcessor::ProductSpecificLevelProcessorInstance.Get();
    CFeverModeBehaviour* fever =
        processor != nullptr && processor->PlayerGroup.Get() != nullptr
            ? processor->PlayerGroup->Object().GetComponent<CFeverModeBehaviour>()
            : nullptr;
    if (fever == nullptr || processor->AIGroups.empty() ||
        processor->AIGroups[0].Get() == nullptr) {
        state.SkipWithError("the party level has no fever behaviour or no rival");
        return;
    }
    const engine::Ref<CGroupBase> target(processor->AIGroups[0].Get());
    for (auto _ : state) {
        if (!fever->IsThrowInFlight) {
            fever->StartRoutine(fever->Shoot(target));
        }
        level.Frame();
    }
    state.counters["objects"] = static_cast<double>(level.runtime->GetWorld().ComponentCount());
}
BENCHMARK(BM_GameplayFrameWithRivals)->Unit(benchmark::kMicrosecond);
