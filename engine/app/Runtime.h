#pragma once
/// The main loop and the services of one run: clocks, random source, input, timed routines,
/// the world of scene objects, the preference store and the data folders.
///
/// One frame, in order:
///  1. input: clocks advance, the input source reports this frame's events, and the UI takes
///     the presses that land on its buttons and toggles (`UiPointerDispatch`);
///  2. a due navigation mesh build (static geometry changed, e.g. a scene load), pending
///     `OnBeforeFirstFrame` hooks, then the physics steps due (fixed step): each runs the
///     components' `OnPhysicsStep`, then moves the physics world and delivers its trigger
///     contacts;
///  3. every component's `OnFrame`;
///  4. timed routines that are due;
///  5. navigation agents move (`NavigationSystem::Step`);
///  6. every component's `OnAfterFrame`;
///  7. rendering (`SetRenderer`; the camera rig has placed the main camera in step 6);
///  8. end-of-frame routines;
///  9. deferred destruction, then a requested scene load.
///
/// One `Runtime` exists at a time; `Runtime::Current()` reaches it. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/files/DataFolders.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {

struct RuntimeSettings {
    /// The streaming-assets folder: `scenes.json`, scene files, `templates/`.
    std::filesystem::path assets_dir = ENGINE_DEFAULT_ASSETS_DIR;
    /// The persistent-data folder; empty means the per-user default for `app_folder`.
    std::filesystem::path data_dir;
    /// The name of the application's per-user data folder (see
    /// `DataFolders::DefaultPersistentDataPath`).
    std::string app_folder = "app";
    /// Seed of the random source.
    std::uint64_t seed = 1;
    ClockSettings clock;
    /// Gravity, friction and resting of the physics world.
    PhysicsSettings physics;
    /// Screen size in pixels when there is no window.
    Vec2 screen_size_px{1080.0F, 1920.0F};
    /// Navigation mesh builds and crowd.
    NavigationSettings navigation;
};

class Runtime {
public:
    explicit Runtime(const RuntimeSettings& settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The live runtime, or nullptr.
    static Runtime* Current();

    /// Component types scene files may use. Register before `Start`.
    ComponentRegistry& Registry() { return registry_; }
    /// Reads `scenes.json` and loads the scene with build index 0.
    LoadResult Start();

    /// Runs one frame that lasted `real_delta_sec` (the fixed step when negative).
    void Frame(double real_delta_sec = -1.0);
    /// Runs `n` frames at the fixed step.
    void RunFrames(int n);
    /// Runs fixed-step frames until `done()` is true after a frame, at most `max_frames`.
    /// Returns whether `done()` became true.
    bool RunUntil(const std::function<bool()>& done, int max_frames);
    /// Sends the quit hook and destroys every object.
    void Shutdown();

    /// Reports the application losing or regaining focus / being paused.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    RoutineScheduler& Routines() { return *routines_; }
    /// The physics world: colliders and bodies, stepped at the fixed step.
    PhysicsWorld& Physics() { return *physics_; }
    World& GetWorld() { return *world_; }
    /// The navigation mesh, crowd and queries.
    NavigationSystem& Navigation() { return *navigation_; }
    /// The persistent-data and streaming-assets folders.
    const DataFolders& Folders() const { return folders_; }
    /// The preference store (`prefs.db` in the persistent-data folder), opened at construction.
    PrefStore& Prefs() { return *prefs_; }
    const RuntimeSettings& Settings() const { return settings_; }
    Vec2 ScreenSize() const { return settings_.screen_size_px; }
    /// Sets the screen size in pixels (a window was resized). Both values at least 1.
    void SetScreenSize(Vec2 size_px);
    /// What draws each frame (nullptr: nothing). Not owned; must outlive its use here.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    /// Where input comes from each frame (nullptr: no source). Not owned.
    void SetInputSource(InputSource* source) { input_source_ = source; }
    /// The input source set last (null when none).
    InputSource* GetInputSource() const { return input_source_; }
    /// Records every frame's input phase and window events from now on (nullptr: none). Not
    /// owned; must outlive its use here.
    void SetInputRecorder(InputRecorder* recorder) { recorder_ = recorder; }

private:
    RuntimeSettings settings_;
    ComponentRegistry registry_;
    DataFolders folders_;
    Clock clock_;
    Random random_;
    Input input_;
    InputSource* input_source_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<RoutineScheduler> routines_;
    // Before the world: colliders unregister while the world destroys its objects.
    std::unique_ptr<PhysicsWorld> physics_;
    // Declared before the world: agents leave the crowd while the world is destroyed.
    std::unique_ptr<NavigationSystem> navigation_;
    std::unique_ptr<World> world_;
    bool shut_down_ = false;
};

}  // namespace engine
