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
    /// there is one). Required with --screenshot.
    double at_sec = 0.0;
    /// `--quit-after SECONDS` (window only): real seconds after the start, or after the script's
    /// end, at which the window closes by itself.
    std::optional<double> quit_after_sec;
    std::string data_dir;
    std::string assets_dir;
    std::uint64_t seed = 1;
    /// A script (--script): a file name, or the script text itself.
    std::string script;
    /// Print the scene's debug dump after the run.
    bool dump = false;
    bool help = false;

    /// Largest side of a size, pixels.
    static constexpr int kMaxSide = 8192;
    /// The size in effect: `size`, else the default of `mode` (540 x 960 for the window and
    /// the screenshot, 1080 x 1920 headless).
    PixelSize EffectiveSize() const;
};

/// Parses `args` (without the program name). On a bad option or a combination that does not
/// fit returns nullopt and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text.
const char* Usage();

}  // namespace game
