#include "game/CommandLine.h"

#include <charconv>

namespace game {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (!ParseNumber(*v, cl.seed)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.data_dir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("a folder");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.assets_dir = *v;
        } else if (a == "--script") {
            const std::string* v = value("a script file or the script text");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.script = *v;
        } else if (a == "--dump") {
            cl.dump = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

const char* Usage() {
    return "usage: pompon [options]\n"
           "  --headless         run without a window at the fixed time step and print a summary\n"
           "  --frames N         frames to run headless (default 300)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --data-dir DIR     persistent-data folder (default: the per-user data folder)\n"
           "  --assets DIR       streaming-assets folder (default: the built-in assets/)\n"
           "  --script FILE|TEXT run a headless script (a file, or the steps themselves, e.g.\n"
           "                     \"play; wait until result; press next\") instead of --frames\n"
           "  --dump             print the scene's debug dump (JSON) after the run\n"
           "  --help             this text\n";
}

}  // namespace game
