/*
 * Turns the program's arguments into a CommandLine, or into nullopt with a message in error.
 * ParseCommandLine goes through the arguments once, left to right, and checks each value as it
 * takes it. The run mode is settled only after that loop, and CheckCombination then judges the
 * options against the mode, so their order on the command line makes no difference to it. The
 * numeric helpers accept a text only when all of it is the number.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end and
// fails. It skips no spaces, takes no leading plus, and reports empty text or a number too large
// for T through ec. After "12x" out already holds 12, so a caller must not use it once this
// returns false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WIDTHxHEIGHT", each a whole number 1..kMaxSide.
bool ParseSize(const std::string& text, PixelSize& out) {
    // Splits at the first x of either case. "540x960" gives 540 and 960; "1x2x3" leaves "2x3" as
    // the height, which ParseNumber refuses.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    // Filled apart from out, so a failure halfway leaves the caller's size as it was.
    PixelSize s;
    if (!ParseNumber(text.substr(0, x), s.width) || !ParseNumber(text.substr(x + 1), s.height)) {
        return false;
    }
    // ParseNumber lets "0" and "-5" through, so the range has to be tested here; both ends are
    // allowed.
    const auto ok = [](int side) { return side >= 1 && side <= CommandLine::kMaxSide; };
    if (!ok(s.width) || !ok(s.height)) {
        return false;
    }
    out = s;
    return true;
}

// Options that only some modes read: a mistake is better said than ignored.
bool CheckCombination(const CommandLine& cl, bool frames_given, bool at_given, std::string& error) {
    // The flag is tested and not at_sec, because 0 is a valid time and would not show whether --at
    // was given.
    if (cl.mode == RunMode::Screenshot && !at_given) {
        error = "--screenshot needs --at SECONDS: the game time of the frame to draw";
        return false;
    }
    if (at_given && cl.mode != RunMode::Screenshot) {
        error = "--at goes with --screenshot FILE";
        return false;
    }
    if (frames_given && cl.mode != RunMode::Headless) {
        error = "--frames counts the frames of a --headless run";
        return false;
    }
    // An optional needs no separate flag: even --quit-after 0 counts as given.
    if (cl.quit_after_sec && cl.mode != RunMode::Window) {
        error = "--quit-after is for the window (headless and screenshot runs end by themselves)";
        return false;
    }
    if (!cl.replay_file.empty()) {
        // Picks the first clash in this order, or nullptr for none, so a replay with both --script
        // and --frames names only --script.
        const char* clash = !cl.record_file.empty() ? "--record"
                            : !cl.script.empty()    ? "--script"
                            : frames_given          ? "--frames"
                            : !cl.data_dir.empty()  ? "--data-dir"
                                                    : nullptr;
        if (clash != nullptr) {
            error = std::string(
                        "--replay plays the recorded frames and input in a fresh data "
                        "folder made from the recording; ") +
                    clash + " does not go with it";
            return false;
        }
    }
    return true;
}

// The bound, for messages.
std::string AtMostSeconds() {
    // The cast makes to_string print a whole number; given a double it would add six decimals.
    return "; at most " + std::to_string(static_cast<long long>(kMaxSeconds));
}

}  // namespace

// (`std::from_chars` for floating point is not everywhere yet.)
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since strtod then leaves end at the start, which is also the
    // end. "5s" fails because end stops at the s. strtod also reads "inf" and "nan" and returns
    // infinity on overflow, and isfinite turns those away.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.0 ||
        v > kMaxSeconds) {
        return false;
    }
    out = v;
    return true;
}

PixelSize CommandLine::EffectiveSize() const {
    // A given --size wins in every mode. Usage spells out the same defaults.
    if (size) {
        return *size;
    }
    return mode == RunMode::Headless ? PixelSize{1080, 1920} : PixelSize{540, 960};
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    bool headless = false;
    // These flags are needed beside the values: an option may name the very number that is the
    // default, and CheckCombination must still know it was given.
    bool frames_given = false;
    bool at_given = false;
    // Every element is read as an option from index 0, so args must not include the program name.
    // The first mistake ends the parse.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            // Takes the next argument whatever it looks like: "--script --dump" makes "--dump" the
            // script. The increment moves the loop's own index, so the value is not read again as
            // an option, while a still refers to the option for later messages.
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // For the options where an empty value would read as "not given".
        auto non_empty = [&](const char* what) -> const std::string* {
            const std::string* v = value(what);
            // A null v passes straight through, as value has already set the error.
            if (v != nullptr && v->empty()) {
                error = a + " needs " + what + ", not an empty value";
                return nullptr;
            }
            return v;
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (v == nullptr) {
                return std::nullopt;
            }
            // A minus sign parses well, so "-5" is refused by the second test; 0 frames is
            // accepted.
            if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            frames_given = true;
        } else if (a == "--size") {
            const std::string* v = value("WIDTHxHEIGHT in pixels");
            if (v == nullptr) {
                return std::nullopt;
            }
            PixelSize s;
            if (!ParseSize(*v, s)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each a whole number from 1 to " +
                        std::to_string(CommandLine::kMaxSide) + " (e.g. 540x960), not '" + *v + "'";
                return std::nullopt;
            }
            cl.size = s;
        } else if (a == "--screenshot") {
            const std::string* v = value("the PNG file to write");
            if (v == nullptr) {
                return std::nullopt;
            }
            // The mode is chosen by whether screenshot_file is empty, so an empty name would pass
            // for no --screenshot at all.
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            cl.screenshot_file = *v;
        } else if (a == "--at") {
            const std::string* v = value("game seconds");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (!ParseSeconds(*v, cl.at_sec)) {
                error = "--at needs game seconds (0 or more), not '" + *v + "'" + AtMostSeconds();
                return std::nullopt;
            }
            at_given = true;
        } else if (a == "--quit-after") {
            const std::string* v = value("seconds");
            if (v == nullptr) {
                return std::nullopt;
            }
            double sec = 0.0;
            if (!ParseSeconds(*v, sec)) {
                error =
                    "--quit-after needs seconds (0 or more), not '" + *v + "'" + AtMostSeconds();
                return std::nullopt;
            }
            cl.quit_after_sec = sec;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (v == nullptr) {
                return std::nullopt;
            }
            if (!ParseNumber(*v, cl.seed)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            // Kept apart from the value, since an explicit --seed 1 equals the default.
            cl.seed_given = true;
        } else if (a == "--data-dir") {
            const std::string* v = non_empty("a folder");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.data_dir = *v;
        } else if (a == "--assets") {
            const std::string* v = non_empty("a folder");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.assets_dir = *v;
        } else if (a == "--scene") {
            const std::string* v = non_empty("a scene name");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.scene = *v;
        } else if (a == "--script") {
            const std::string* v = non_empty("a script file or the script text");
            if (v == nullptr) {
                return std::nullopt;
            }
            cl.script = *v;
        } else if (a == "--record" || a == "--replay") {
            // Both options share this check; the error names the right one because it is built
            // from a.
            const std::string* v = non_empty("a recording file");
            if (v == nullptr) {
                return std::nullopt;
            }
            (a == "--record" ? cl.record_file : cl.replay_file) = *v;
        } else if (a == "--dump") {
            cl.dump = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a mistake in a later option still fails even when help was asked
            // for.
            cl.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Must come before the mode is chosen, where headless would win and the screenshot be dropped
    // without a word. Unlike CheckCombination, it applies with --help too.
    if (headless && !cl.screenshot_file.empty()) {
        error = "--headless and --screenshot are two run modes: choose one";
        return std::nullopt;
    }
    cl.mode = headless                      ? RunMode::Headless
              : !cl.screenshot_file.empty() ? RunMode::Screenshot
                                            : RunMode::Window;
    // With --help the combination is not judged; otherwise "--screenshot a.png --help" would fail
    // for want of --at.
    if (!cl.help && !CheckCombination(cl, frames_given, at_given, error)) {
        return std::nullopt;
    }
    return cl;
}

// The sizes, the limit of 8192 and the other defaults are plain text here, not taken from kMaxSide
// or EffectiveSize, so a change there must be repeated in this text.
const char* Usage() {
    return "usage: pompon [options]\n"
           "       pompon simulate [options]   the balance simulator (pompon simulate --help)\n"
           "  (no mode)            the game in a window; the mouse is the finger\n"
           "  --headless           no window: the fixed time step, a summary at the end\n"
           "  --screenshot FILE    no window or display: run to --at, draw that frame\n"
           "                       offscreen and write it to FILE as a PNG\n"
           "  --at SECONDS         game seconds before the screenshot's frame (counted after\n"
           "                       the script when there is one)\n"
           "  --size WxH           window size (default 540x960), screenshot size (default\n"
           "                       540x960) or headless screen size (default 1080x1920);\n"
           "                       each side 1 to 8192\n"
           "  --frames N           frames to run headless (default 300)\n"
           "  --quit-after SECONDS close the window SECONDS after the start (or after the\n"
           "                       script) and print a summary\n"
           "  --seed N             seed of the random source (default 1)\n"
           "  --data-dir DIR       persistent-data folder (default: the per-user data folder)\n"
           "  --assets DIR         streaming-assets folder (default: the built-in assets/)\n"
           "  --script FILE|TEXT   play a script (a file, or the steps themselves, e.g.\n"
           "                       \"play; wait until result; press next\"); headless instead\n"
           "                       of --frames; in the window it replaces the mouse while it\n"
           "                       runs, then the player takes over\n"
           "  --record FILE        write what the session receives (seed, frame steps,\n"
           "                       pointer, keys, window events) to FILE for --replay\n"
           "  --replay FILE        play a recorded session again, frame for frame, with its\n"
           "                       seed, screen size and starting data (any mode; in the\n"
           "                       window the player takes over after it)\n"
           "  --scene NAME         load the scene NAME of the scene list first (instead of\n"
           "                       the start-up scene), e.g. WidgetGallery\n"
           "  --dump               print the scene's debug dump (JSON) after the run\n"
           "  --help               this text\n";
}

}  // namespace game
