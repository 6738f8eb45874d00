// pompon: the game. Three run modes (see game/CommandLine.h): a window (the default), headless
// at the fixed step with the null renderer, and a screenshot drawn offscreen.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenContext.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneList.h"
#include "game/CommandLine.h"
#include "game/GameComponents.h"
#include "game/HeadlessScript.h"
#include "game/PageStatus.h"
#include "game/ReplaySession.h"
#include "game/Simulator.h"
#include "services/HapticLibraryImplementor.h"
#include "services/RecordingHapticsDevice.h"

namespace {

using game::CommandLine;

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

// `--script ARG`: the file ARG when there is one (anything there: a FIFO or a folder is refused
// by name), else ARG as the script text.
std::optional<game::HeadlessScript> ReadScript(const std::string& arg, std::string& error) {
    std::error_code ec;
    // A script text longer than a file name can be gives an error here, not a file.
    const std::filesystem::file_status st = std::filesystem::symlink_status(arg, ec);
    if (!ec && std::filesystem::exists(st)) {
        return game::HeadlessScript::Load(arg, error);
    }
    std::optional<game::HeadlessScript> script = game::HeadlessScript::Parse(arg, error);
    if (!script && arg.find_first_of(" \t\n;") == std::string::npos) {
        // One word that is no step: most likely a file name.
        error = "cannot read the script file '" + arg + "' (" + error + ")";
    }
    return script;
}

// Headless and screenshot runs record haptics instead of reaching for a game controller; the
// window keeps the default choice (a controller's rumble when one is attached).
void RecordHaptics() {
    CHapticLibraryImplementor::SetDeviceFactory(
        [] { return std::make_unique<CRecordingHapticsDevice>(); });
}

// `--record` / `--replay` of this run.
game::ReplaySession& Session() {
    static game::ReplaySession session;
    return session;
}

// A started runtime for the command line, or nullptr (the error printed).
// The build index of the scene `name` (`--scene`) in the assets' scene list, with the list.
// False, with a message naming the scenes there are, when the list has no such scene.
bool FindFirstScene(const std::string& name, const std::filesystem::path& assets_dir,
                    std::optional<engine::SceneList>& list, int& index) {
    std::string error;
    list = engine::SceneList::Read(assets_dir / "scenes.json", error);
    if (!list) {
        std::fprintf(stderr, "pompon: %s\n", error.c_str());
        return false;
    }
    index = list->IndexOf(name);
    if (index < 0) {
        std::string names;
        for (const engine::SceneListEntry& e : list->Entries()) {
            names += (names.empty() ? "" : ", ") + e.name;
        }
        std::fprintf(stderr, "pompon: --scene: no scene '%s' in the scene list (scenes: %s)\n",
                     name.c_str(), names.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<engine::Runtime> StartRuntime(const CommandLine& cl, engine::Vec2 screen_px) {
    engine::RuntimeSettings settings;
    settings.app_folder = game::kAppFolder;
    settings.seed = cl.seed;
    settings.screen_size_px = Session().ScreenSize(screen_px);
    if (!cl.assets_dir.empty()) {
        settings.assets_dir = cl.assets_dir;
    }
    if (!cl.data_dir.empty()) {
        settings.data_dir = cl.data_dir;
    }
    std::optional<engine::SceneList> first_scene_list;
    int first_scene = 0;
    if (!cl.scene.empty() &&
        !FindFirstScene(cl.scene, settings.assets_dir, first_scene_list, first_scene)) {
        std::exit(2);
    }
    auto runtime = std::make_unique<engine::Runtime>(settings);
    game::RegisterAllComponents(runtime->Registry());
    engine::LoadResult start;
    try {
        if (first_scene_list) {
            runtime->GetWorld().SetSceneList(std::move(*first_scene_list));
            start = runtime->GetWorld().LoadSceneNow(first_scene);
        } else {
            start = runtime->Start();
        }
    } catch (const std::exception& e) {
        // A set-up error raised while the first scene is built (a component missing on an
        // authored object, ...) ends the start like a scene that fails to load.
        start = engine::LoadResult::Fail(e.what());
    }
    if (!start.ok) {
        std::fprintf(stderr, "pompon: cannot start: %s\n", start.error.c_str());
        return nullptr;
    }
    return Session().Attach(*runtime) ? std::move(runtime) : nullptr;
}

// Prints a script's summary; false when it failed (the error printed).
bool PrintScriptResult(const game::HeadlessScript::Result& result) {
    std::fputs(game::HeadlessScript::Summary(result).c_str(), stdout);
    std::fflush(stdout);
    if (!result.ok) {
        std::fprintf(stderr, "pompon: %s\n", result.error.c_str());
    }
    return result.ok;
}

// Runs the script, prints its summary; false when it failed (the error printed).
bool RunScript(const game::HeadlessScript& script, engine::Runtime& runtime) {
    return PrintScriptResult(script.Run(runtime));
}

// Runs one frame of `real_delta_sec` (the fixed step when negative). False when a scene load
// failed or the game raised an error (both printed).
bool RunFrame(engine::Runtime& runtime, double real_delta_sec = -1.0) {
    engine::World& world = runtime.GetWorld();
    const int failed_before = world.FailedLoadCount();
    try {
        runtime.Frame(real_delta_sec);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pompon: the game stopped with an error: %s\n", e.what());
        return false;
    }
    if (world.FailedLoadCount() != failed_before) {
        std::fprintf(stderr, "pompon: scene load failed: %s\n", world.LastLoadError().c_str());
        return false;
    }
    return true;
}

// Plays the recorded frames of `--replay`; false when one failed (printed).
bool PlayReplay(engine::Runtime& runtime) {
    double delta = 0.0;
    bool ok = true;
    while (ok && Session().Replaying()) {
        ok = Session().BeforeFrame(runtime, delta) && RunFrame(runtime, delta);
        Session().AfterFrame(runtime);
    }
    return ok;
}

// The end-of-run lines: frames and time, the scene, the objects kept across loads, the dump.
// The recording of `--record` ends here.
void PrintSummary(const char* mode, engine::Runtime& runtime, const CommandLine& cl) {
    Session().Finish(runtime);
    const engine::Clock& clock = runtime.GetClock();
    if (cl.mode == game::RunMode::Window) {
        std::printf(
            "pompon %s: %lld frames, %.2f s of game time, %.2f s of real time (seed %llu)\n", mode,
            static_cast<long long>(clock.FrameCount()), clock.GameTime(), clock.RealTime(),
            static_cast<unsigned long long>(cl.seed));
    } else {
        std::printf("pompon %s: %lld frames at %.3f s, %.2f s of game time (seed %llu)\n", mode,
                    static_cast<long long>(clock.FrameCount()),
                    static_cast<double>(clock.FixedStep()), clock.GameTime(),
                    static_cast<unsigned long long>(cl.seed));
    }
    const engine::World& world = runtime.GetWorld();
    const engine::Scene& scene = world.CurrentScene();
    std::printf("scene: %s (build index %d), %d objects, %zu components; %d scene loads\n",
                scene.Name().c_str(), scene.BuildIndex(), CountObjects(scene),
                world.ComponentCount(), world.LoadCount());
    std::printf("kept across scene loads: %d objects\n", CountObjects(world.SurvivingObjects()));
    if (cl.dump) {
        std::cout << engine::DumpScene(scene).dump(2) << "\n";
    }
}

int RunHeadless(const CommandLine& cl, const game::HeadlessScript* script) {
    RecordHaptics();
    const game::PixelSize size = cl.EffectiveSize();
    auto runtime = StartRuntime(cl, engine::Vec2(size.width, size.height));
    if (!runtime) {
        return 1;
    }
    bool ok = true;
    if (Session().Replaying()) {
        ok = PlayReplay(*runtime);
    } else if (script != nullptr) {
        ok = RunScript(*script, *runtime);
    } else {
        for (int i = 0; i < cl.frames && ok; ++i) {
            ok = RunFrame(*runtime);
        }
    }
    PrintSummary("headless", *runtime, cl);
    return ok ? 0 : 1;
}

int RunScreenshot(const CommandLine& cl, const game::HeadlessScript* script) {
    RecordHaptics();
    const game::PixelSize size = cl.EffectiveSize();
    std::string error;
    // The context first: it must be current while the renderer exists.
    std::unique_ptr<engine::OffscreenContext> context =
        engine::OffscreenContext::Create(size.width, size.height, error);
    if (!context) {
        std::fprintf(stderr, "pompon: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "pompon: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    auto runtime = StartRuntime(cl, engine::Vec2(size.width, size.height));
    if (!runtime) {
        return 1;
    }
    if ((script != nullptr && !RunScript(*script, *runtime)) ||
        (Session().Replaying() && !PlayReplay(*runtime))) {
        std::fprintf(stderr, "pompon: no screenshot written\n");
        PrintSummary("screenshot", *runtime, cl);
        return 1;
    }
    // Frames at the fixed step up to `--at` (whatever the game's time scale), the last one drawn;
    // at least that one frame.
    const double step = runtime->GetClock().FixedStep();
    const auto frames =
        std::max<long long>(1, static_cast<long long>(std::ceil(cl.at_sec / step - 1e-3)));
    for (long long i = 0; i < frames; ++i) {
        if (i == frames - 1) {
            runtime->SetRenderer(renderer.get());
        }
        if (!RunFrame(*runtime)) {
            std::fprintf(stderr, "pompon: no screenshot written\n");
            PrintSummary("screenshot", *runtime, cl);
            return 1;
        }
    }
    runtime->SetRenderer(nullptr);
    const engine::Image image = context->ReadPixels();
    if (!image.WritePng(cl.screenshot_file, error)) {
        std::fprintf(stderr, "pompon: cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("screenshot: %s (%d x %d pixels, %.2f s of game time)\n",
                cl.screenshot_file.c_str(), image.width, image.height,
                runtime->GetClock().GameTime());
    PrintSummary("screenshot", *runtime, cl);
    return 0;
}

// A window's play from its first frame to its last. The desktop steps it in a loop; a browser
// page steps it once per animation frame, since a page must hand control back to the browser
// between frames to be drawn and to get its events. Owns everything a frame uses, so that in a
// page it outlives `main`.
struct WindowPlay {
    using SteadyClock = std::chrono::steady_clock;

    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::WindowPresenter> presenter;
    std::unique_ptr<engine::Runtime> runtime;
    // The script while it plays: its input replaces the mouse, one fixed step per frame shown;
    // the window's own events still count. A copy of the script's own, since in a page the play
    // outlives `main`, where the command line's script lives.
    std::optional<game::HeadlessScript> script_steps;
    std::unique_ptr<game::HeadlessScript::Player> script;
    // A copy, as the script's.
    CommandLine cl;
    SteadyClock::time_point last;
    std::optional<SteadyClock::time_point> quit_at;
    bool ok = true;

    ~WindowPlay() {
        script.reset();
        runtime.reset();
        // The sound device is closed here, not by the audio system's static destructor after
        // main.
        engine::AudioSystem::Get().SetBackend(nullptr);
    }

    /// Starts the player's own play: real frame times from now, `--quit-after` counted from now.
    void StartPlayersTurn() {
        last = SteadyClock::now();
        if (cl.quit_after_sec) {
            quit_at = last + std::chrono::duration_cast<SteadyClock::duration>(
                                 std::chrono::duration<double>(*cl.quit_after_sec));
        }
    }

    /// One frame; false once the play is over (quit asked, time up or a frame failed).
    bool Step() {
        if (script) {
            // A window closed during the script shows nothing more; the rest of the script
            // runs on and its summary follows.
            if (script->Advance()) {
                return true;
            }
            presenter->SetPumpsWindowEvents(false);
            const game::HeadlessScript::Result result = script->Finish();
            script.reset();
            // The player's finger from here: the script set the window's input back.
            ok = PrintScriptResult(result);
            StartPlayersTurn();
        }
        if (!ok || window->QuitRequested()) {
            return false;
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if (quit_at && now >= *quit_at) {
            return false;
        }
        // Real frame times, in whole microseconds (they record in a byte or two); the clock
        // clamps a long stall to its largest frame delta. A replay's frames take their
        // recorded times.
        double delta = engine::InputFrameWriter::ToWholeMicroseconds(
            std::chrono::duration<double>(now - last).count());
        last = now;
        ok = (!Session().Replaying() || Session().BeforeFrame(*runtime, delta)) &&
             RunFrame(*runtime, delta);
        Session().AfterFrame(*runtime);
        presenter->SetPumpsWindowEvents(Session().Replaying());
        return ok;
    }

    /// After the last frame: hides the window, prints the summary, ends the runtime.
    void Finish() {
        window->Hide();
        PrintSummary("window", *runtime, cl);
        runtime->Shutdown();
        runtime->SetRenderer(nullptr);
    }
};

#ifdef __EMSCRIPTEN__
// The page's game while it plays, for `pompon_status`.
engine::Runtime* page_runtime = nullptr;
#endif

int RunWindow(const CommandLine& cl, const game::HeadlessScript* script) {
    auto play = std::make_unique<WindowPlay>();
    play->cl = cl;
    const game::PixelSize size = cl.EffectiveSize();
    std::string error;
    play->window = engine::SdlWindow::Create(
        engine::SdlWindowSettings{
            .title = "Pompon Rally", .width = size.width, .height = size.height},
        error);
    if (play->window) {
        play->renderer = engine::GlRenderer::Create(error);
    }
    if (!play->renderer) {
        std::fprintf(stderr,
                     "pompon: %s\n"
                     "pompon: without a display, `pompon --headless` plays without a window and "
                     "`pompon --screenshot FILE.png --at SECONDS` draws offscreen\n",
                     error.c_str());
        return 1;
    }
    play->presenter = std::make_unique<engine::WindowPresenter>(*play->window, *play->renderer);
    engine::AudioSystem::Get().SetBackend(engine::MakeDeviceOrSilentBackend());

    play->runtime = StartRuntime(cl, play->window->DrawableSize());
    if (!play->runtime) {
        return 1;
    }
    engine::Runtime& runtime = *play->runtime;
    runtime.SetRenderer(play->presenter.get());
    runtime.SetInputSource(Session().InputSourceFor(&play->window->Events()));
    if (script != nullptr) {
        play->presenter->SetPumpsWindowEvents(true);
        play->script_steps = *script;
        play->script = std::make_unique<game::HeadlessScript::Player>(*play->script_steps, runtime,
                                                                      runtime.GetInputSource());
    } else {
        play->StartPlayersTurn();
    }
#ifdef __EMSCRIPTEN__
    page_runtime = play->runtime.get();
    // `main` returns; the page keeps the module alive and calls the frame at its display's
    // rate until the play ends.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* p = static_cast<WindowPlay*>(arg);
            if (!p->Step()) {
                emscripten_cancel_main_loop();
                page_runtime = nullptr;
                p->Finish();
                delete p;
            }
        },
        play.release(), 0, false);
    return 0;
#else
    while (play->Step()) {
    }
    play->Finish();
    return play->ok ? 0 : 1;
#endif
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page and its tests read the game's state through this (game/PageStatus.h):
// `Module.ccall('pompon_status', 'string')`. "null" before the game starts and after it ends.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pompon_status() {
    static std::string text;
    text = page_runtime != nullptr ? game::PageStatus(*page_runtime) : "null";
    return text.c_str();
}
#endif

#if defined(__SANITIZE_ADDRESS__)
#define POMPON_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POMPON_LEAK_CHECKED 1
#endif
#endif

#if defined(POMPON_LEAK_CHECKED)
// libdbus (SDL's video driver talks to the session bus) keeps buffers until a process-wide
// dbus_shutdown that SDL leaves to the application; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == game::kSimulateCommand) {
        return game::RunSimulateCommand(std::vector<std::string>(argv + 2, argv + argc), argv[0]);
    }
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
    if (const int status = Session().Prepare(*cl)) {
        return status;
    }
    const game::HeadlessScript* s = script ? &*script : nullptr;
    const int status = cl->mode == game::RunMode::Headless     ? RunHeadless(*cl, s)
                       : cl->mode == game::RunMode::Screenshot ? RunScreenshot(*cl, s)
                                                               : RunWindow(*cl, s);
    return status == 0 && Session().Failed() ? 1 : status;
}
