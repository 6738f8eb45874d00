/*
 * Builds the services of one run, drives them frame by frame and takes them down in a fixed order.
 * After construction, Start loads the first scene, and Frame then passes control through input,
 * physics, component hooks, routines and drawing; RunFrames and RunUntil are loops around it. The
 * recorder, input source and renderer are borrowed pointers that may be null, so they are tested
 * before use.
 */
#include "engine/app/Runtime.h"

#include <cassert>

#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxPhysicsWorld.h"
#include "engine/ui/UiPointerDispatch.h"

namespace engine {

namespace {
// Set early in the constructor and cleared at the end of the destructor body, so code that runs
// while the world is being destroyed still finds the runtime.
Runtime* g_current = nullptr;
}

Runtime::Runtime(const RuntimeSettings& settings)
    : settings_(settings),
      folders_(settings.data_dir.empty()
                   ? DataFolders::DefaultPersistentDataPath(settings.app_folder)
                   : settings.data_dir,
               settings.assets_dir),
      clock_(settings.clock),
      random_(settings.seed) {
    assert(g_current == nullptr && "one Runtime at a time");
    g_current = this;
    // A new run writes its debug log again, whatever the previous run switched off.
    Log::SetWriting(true);
    RegisterEngineComponents(registry_);
    // A folder that cannot be made is reported; the store then runs in memory.
    folders_.EnsurePersistentData();
    // Opened after the folder step above, because prefs.db lies in that folder.
    prefs_ = PrefStore::Open(PrefStoreSettings{.file = folders_.PersistentData() / "prefs.db"});
    routines_ = std::make_unique<RoutineScheduler>(clock_);
    physics_ = std::make_unique<BoxPhysicsWorld>(settings_.physics);
    navigation_ = std::make_unique<NavigationSystem>(settings_.navigation);
    // The world is handed plain pointers to the registry and the scheduler, so both must exist
    // before it and outlive it.
    world_ = std::make_unique<World>(WorldSettings{
        .assets_dir = settings_.assets_dir, .registry = &registry_, .routines = routines_.get()});
}

// Shutdown runs first, while every service is still alive for the quit hooks. Navigation is not
// reset here: it goes with the remaining members, after the world.
Runtime::~Runtime() {
    Shutdown();
    world_.reset();
    physics_.reset();
    routines_.reset();
    g_current = nullptr;
}

Runtime* Runtime::Current() {
    return g_current;
}

// Every failure to get a usable list is both logged and returned, and leaves the world without a
// scene list. The list is handed over before loading, since the scene is asked for by its index.
LoadResult Runtime::Start() {
    std::string error;
    auto list = SceneList::Read(settings_.assets_dir / "scenes.json", error);
    if (!list) {
        Log::Error(error);
        return LoadResult::Fail(error);
    }
    if (list->Count() == 0) {
        error = "scene list '" + (settings_.assets_dir / "scenes.json").string() + "' is empty";
        Log::Error(error);
        return LoadResult::Fail(error);
    }
    world_->SetSceneList(std::move(*list));
    return world_->LoadSceneNow(0);
}

void Runtime::Frame(double real_delta_sec) {
    // 1. Input.
    if (real_delta_sec < 0.0) {
        // Only a negative time selects the fixed step; 0.0 is passed on as a frame in which no
        // time went by.
        real_delta_sec = clock_.FixedStep();
    }
    clock_.BeginFrame(real_delta_sec);
    input_.BeginFrame();
    // The two recorder calls enclose the poll, so what the source reports falls between them. The
    // UI dispatch comes after, outside the recorded phase.
    if (recorder_ != nullptr) {
        recorder_->BeginInputPhase(input_);
    }
    if (input_source_ != nullptr) {
        input_source_->Poll(input_, clock_.FrameCount());
    }
    if (recorder_ != nullptr) {
        recorder_->EndInputPhase(input_, real_delta_sec);
    }
    // The UI takes its taps before any component reads the pointer.
    UiPointerDispatch::Run(*world_, input_, settings_.screen_size_px);
    // 2. The navigation mesh of changed geometry (first-frame hooks sample it), first-frame
    // hooks, then the physics steps due.
    navigation_->PrepareFrame(*world_);
    world_->BeginFrame();
    // Runs zero, one or several steps, depending on the time the clock has gathered. Component
    // hooks go first in each step, so what they change is seen by the physics step that follows.
    while (clock_.ConsumePhysicsStep()) {
        world_->RunPhysicsStep();
        physics_->Step(clock_.FixedStep());
    }
    // 3. Per-frame hooks. 4. Timed routines.
    world_->RunFrame();
    routines_->ResumeDue();
    // 5. Navigation agents move. 6. After-frame hooks.
    navigation_->Step(clock_.DeltaTime());
    world_->RunAfterFrame();
    // 7. Rendering. 8. End-of-frame routines.
    if (renderer_ != nullptr) {
        renderer_->Draw(*world_, settings_.screen_size_px);
    }
    routines_->ResumeEndOfFrame();
    // 9. Deferred destruction, then a requested scene load.
    world_->EndFrame();
}

void Runtime::SetScreenSize(Vec2 size_px) {
    // The limit applies to each axis: 0 x 720 becomes 1 x 720. The recorder gets the limited size,
    // not the one passed in.
    settings_.screen_size_px = glm::max(size_px, Vec2(1.0F));
    if (recorder_ != nullptr) {
        recorder_->WindowEvent(
            InputEvent{.kind = InputEvent::Kind::Resize, .value = settings_.screen_size_px},
            input_);
    }
}

void Runtime::SetPaused(bool paused) {
    if (recorder_ != nullptr) {
        recorder_->WindowEvent(
            InputEvent{.kind = InputEvent::Kind::Pause, .code = static_cast<std::uint8_t>(paused)},
            input_);
    }
    world_->BroadcastApplicationPause(paused);
}

void Runtime::SetFocused(bool focused) {
    if (recorder_ != nullptr) {
        recorder_->WindowEvent(
            InputEvent{.kind = InputEvent::Kind::Focus, .code = static_cast<std::uint8_t>(focused)},
            input_);
    }
    world_->BroadcastApplicationFocus(focused);
}

void Runtime::RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        Frame();
    }
}

// The condition is tested after each frame, so one frame runs even if it already holds. With
// max_frames of 0 it is not called and the result is false.
bool Runtime::RunUntil(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        Frame();
        if (done()) {
            return true;
        }
    }
    return false;
}

void Runtime::Shutdown() {
    if (shut_down_) {
        return;
    }
    // Set before the hooks run, so a quit hook that calls Shutdown again returns at once, as does
    // the destructor after an explicit call.
    shut_down_ = true;
    world_->BroadcastApplicationQuit();
    world_->DestroyAll();
    routines_->StopAll();
}

}  // namespace engine
