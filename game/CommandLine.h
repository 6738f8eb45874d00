#pragma once
// The command line of `pompon`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CommandLine {
    bool headless = false;
    /// Frames to run headless (--frames N).
    int frames = 300;
    std::string data_dir;
    std::string assets_dir;
    std::uint64_t seed = 1;
    /// A headless script (--script): a file name, or the script text itself.
    std::string script;
    /// Print the scene's debug dump after the run.
    bool dump = false;
    bool help = false;
};

/// Parses `args` (without the program name). On a bad option returns nullopt and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text.
const char* Usage();

}  // namespace game
