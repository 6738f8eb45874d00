#pragma once
// The command line of `pompon`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// How `pompon` runs.
enum class RunMode {
    /// The game in a window (the default).
    Window,
    /// No window: the fixed time step, the null renderer, a summary (`--headless`).
    Headless,
    /// Offscreen: run to a moment, draw that frame, write it as a PNG (`--screenshot`).
    Screenshot,
};

/// A size in pixels (`--size WxH`).
struct PixelSize {
    int width = 0;
    int height = 0;
};

struct CommandLine {
    RunMode mode = RunMode::Window;
    /// Frames to run headless (--frames N).
    int frames = 300;
    /// `--size`: the window's size (screen coordinates), the screenshot's size, or the headless
    /// screen size; each side 1 to `kMaxSide`. Unset: the mode's default (`DefaultSize`).
    std::optional<PixelSize> size;
    /// `--screenshot FILE`: where the PNG goes.
    std::string screenshot_file;
    /// `--at SECONDS`: game seconds run before the screenshot's frame (after the script when
    /// there is one), 0 to `kMaxSeconds`. Required with --screenshot.
    double at_sec = 0.0;
    /// `--quit-after SECONDS` (window only): real seconds after the start, or after the script's
    /// end, at which the window closes by itself; 0 to `kMaxSeconds`.
    std::optional<double> quit_after_sec;
    /// `--data-dir`: the persistent-data folder; empty when not given (an empty value is an
    /// error, never the default).
    std::string data_dir;
    /// `--assets`: the streaming-assets folder; empty when not given (as `data_dir`).
    std::string assets_dir;
    std::uint64_t seed = 1;
    /// `--seed` was given (a replay checks it against its file's).
    bool seed_given = false;
    /// `--record FILE`: where the session's recording goes; empty when not given.
    std::string record_file;
    /// `--replay FILE`: the recording to play; empty when not given. It brings the seed, the
    /// screen size and the data the session started from.
    std::string replay_file;
    /// A script (--script): a file name, or the script text itself; empty when not given.
    std::string script;
    /// `--scene NAME`: the scene of the scene list loaded first instead of build index 0; empty
    /// when not given.
    std::string scene;
    /// Print the scene's debug dump after the run.
    bool dump = false;
    bool help = false;

    /// Largest side of a size, pixels.
    static constexpr int kMaxSide = 8192;
    /// The size in effect: `size`, else the default of `mode` (540 x 960 for the window and
    /// the screenshot, 1080 x 1920 headless).
    PixelSize EffectiveSize() const;
};

/// The name of the game's per-user data folder.
inline constexpr const char* kAppFolder = "pompon-rally";

/// Most seconds an option or a script step takes: 1,000,000 s, eleven and a half days, far
/// beyond any run. Within it the frame count of a wait (5e7 frames at the default step) and a
/// deadline on the steady clock (nanoseconds in 64 bits) cannot overflow, and the game clock
/// still counts its steps exactly.
inline constexpr double kMaxSeconds = 1e6;

/// Parses a number of seconds from 0 to `kMaxSeconds` (a decimal number as `strtod` reads it,
/// the whole text). False, `out` unchanged, for anything else: not a number, negative, not
/// finite or above the bound.
bool ParseSeconds(const std::string& text, double& out);

/// Parses `args` (without the program name). On a bad option or a combination that does not
/// fit returns nullopt and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

/// The first argument that makes `pompon` the balance simulator (game/Simulator.h) and the
/// rest its options.
inline constexpr const char* kSimulateCommand = "simulate";

/// The usage text.
const char* Usage();

}  // namespace game
