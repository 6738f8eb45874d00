/*
 * Turns the arguments of the simulate command into one checked set of options, or into a message
 * that says what was wrong. One pass over the arguments checks values by themselves, while fault
 * texts are set aside because their allowed form depends on whether a single run was asked for.
 * Faults are parsed next and the rules between options come last, so those rules do not depend on
 * the order of the command line.
 */
#include "game/SimulationOptions.h"

#include <charconv>

#include "game/CommandLine.h"

namespace game {

namespace {

// A whole number in [lo, hi], the whole text.
template <class T>
bool ParseWhole(const std::string& text, T lo, T hi, T& out) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // `from_chars` takes no leading space or plus sign and reports overflow. `ptr` must reach the
    // end, so "12x" fails although 12 was read. `out` changes only on success.
    if (ec != std::errc() || ptr != end || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

// "A-B" or "N", 1 <= A <= B <= kMaxLevel.
bool ParseLevels(const std::string& text, int& first, int& last) {
    // "3-7" gives 3 and 7, "5" gives 5 and 5. The first dash splits, so "-5" has an empty first
    // part and fails, and "3--7" leaves "-7", which is below 1.
    const std::size_t dash = text.find('-');
    int a = 0;
    int b = 0;
    if (dash == std::string::npos) {
        if (!ParseWhole(text, 1, SimulationOptions::kMaxLevel, a)) {
            return false;
        }
        b = a;
    } else if (!ParseWhole(text.substr(0, dash), 1, SimulationOptions::kMaxLevel, a) ||
               !ParseWhole(text.substr(dash + 1), 1, SimulationOptions::kMaxLevel, b) || b < a) {
        return false;
    }
    first = a;
    last = b;
    return true;
}

bool ParseFaultKind(const std::string& text, SimulationFault& out) {
    if (text == "crash") {
        out = SimulationFault::Crash;
    } else if (text == "hang") {
        out = SimulationFault::Hang;
    } else {
        return false;
    }
    return true;
}

// "KIND:LEVEL:SEED", or "KIND" alone when `single` (a --run).
bool ParseFault(const std::string& text, bool single, SimulationOptions::Fault& out) {
    const std::size_t a = text.find(':');
    if (a == std::string::npos) {
        // Level and seed stay 0 here, which a written-out fault cannot have since both start at 1;
        // the caller fills them in from the run.
        return single && ParseFaultKind(text, out.kind);
    }
    // For "hang:3:17" `a` is 4 and `b` is 6, giving "hang", "3" and "17". A third colon stays in
    // the seed text and makes it fail.
    const std::size_t b = text.find(':', a + 1);
    return b != std::string::npos && ParseFaultKind(text.substr(0, a), out.kind) &&
           ParseWhole(text.substr(a + 1, b - a - 1), 1, SimulationOptions::kMaxLevel, out.level) &&
           ParseWhole(text.substr(b + 1), 1ULL, ~0ULL, out.seed);
}

}  // namespace

SimulationFault SimulationOptions::FaultFor(int level, unsigned long long seed) const {
    // The first match wins when a level and seed are listed twice.
    for (const Fault& f : faults) {
        if (f.level == level && f.seed == seed) {
            return f.kind;
        }
    }
    return SimulationFault::None;
}

std::optional<SimulationOptions> ParseSimulationOptions(const std::vector<std::string>& args,
                                                        std::string& error) {
    SimulationOptions o;
    bool levels_given = false;
    bool seed_given = false;
    // Kept as text until the loop ends, because `--run` may come after `--test-fault` and decides
    // whether a bare kind is enough.
    std::vector<std::string> fault_texts;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Parsing goes on after the help flag, so a later unknown option or bad value still ends
        // in an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // A name added here needs a branch below too, or its value would be read and dropped.
        static const char* const kValued[] = {
            "--levels", "--runs", "--jobs",     "--out",        "--time-limit",        "--assets",
            "--run",    "--seed", "--data-dir", "--test-fault", "--test-level-seconds"};
        bool known = false;
        for (const char* k : kValued) {
            known = known || a == k;
        }
        if (!known) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The value is taken whatever it looks like: `--out --runs` makes "--runs" the folder.
        // Advancing `i` keeps it from being read as an option.
        const std::string& v = args[++i];
        const auto bad = [&](const std::string& what) {
            error = a + " needs " + what + ", not '" + v + "'";
            return std::nullopt;
        };
        if (a == "--levels") {
            if (!ParseLevels(v, o.first_level, o.last_level)) {
                return bad("levels A-B (1 <= A <= B <= " +
                           std::to_string(SimulationOptions::kMaxLevel) + ") or one level N");
            }
            levels_given = true;
        } else if (a == "--runs") {
            if (!ParseWhole(v, 1, SimulationOptions::kMaxRuns, o.runs)) {
                return bad("a number of runs from 1 to " +
                           std::to_string(SimulationOptions::kMaxRuns));
            }
        } else if (a == "--jobs") {
            if (!ParseWhole(v, 1, SimulationOptions::kMaxJobs, o.jobs)) {
                return bad("a number of worker processes from 1 to " +
                           std::to_string(SimulationOptions::kMaxJobs));
            }
        } else if (a == "--out") {
            if (v.empty()) {
                return bad("a folder");
            }
            o.out_dir = v;
        } else if (a == "--time-limit") {
            if (!ParseSeconds(v, o.time_limit_sec) || o.time_limit_sec <= 0.0) {
                return bad("real seconds above 0 (at most 1000000)");
            }
        } else if (a == "--assets" || a == "--data-dir") {
            if (v.empty()) {
                return bad("a folder");
            }
            (a == "--assets" ? o.assets_dir : o.data_dir) = v;
        } else if (a == "--run") {
            if (!ParseWhole(v, 1, SimulationOptions::kMaxLevel, o.run_level)) {
                return bad("a level number from 1 to " +
                           std::to_string(SimulationOptions::kMaxLevel));
            }
            o.single_run = true;
        } else if (a == "--seed") {
            if (!ParseWhole(v, 1ULL, ~0ULL, o.run_seed)) {
                return bad("a whole number from 1");
            }
            seed_given = true;
        } else if (a == "--test-fault") {
            fault_texts.push_back(v);
        } else if (a == "--test-level-seconds") {
            double sec = 0.0;
            if (!ParseSeconds(v, sec) || sec <= 0.0) {
                return bad("game seconds above 0");
            }
            o.level_seconds = sec;
        }
    }
    for (const std::string& text : fault_texts) {
        SimulationOptions::Fault f;
        if (!ParseFault(text, o.single_run, f)) {
            error = "--test-fault needs crash|hang:LEVEL:SEED (crash|hang with --run), not '" +
                    text + "'";
            return std::nullopt;
        }
        // A level of 0 marks a bare kind: `--run 4 --seed 9 --test-fault crash` becomes a crash at
        // level 4, seed 9, so that `FaultFor` finds it.
        if (o.single_run && f.level == 0) {
            f.level = o.run_level;
            f.seed = o.run_seed;
        }
        o.faults.push_back(f);
    }
    // Help skips the checks between options below, so it can stand beside a mix that they would
    // refuse.
    if (o.help) {
        return o;
    }
    // The flag is tested, not the value: `--levels 1` equals the default and would otherwise go
    // unnoticed.
    if (o.single_run && levels_given) {
        error = "--run plays one level: it does not go with --levels";
        return std::nullopt;
    }
    if (seed_given && !o.single_run) {
        error = "--seed goes with --run N (a simulation plays seeds 1 to --runs)";
        return std::nullopt;
    }
    if (!o.data_dir.empty() && !o.single_run) {
        error = "--data-dir goes with --run N (each worker of a simulation has its own folder)";
        return std::nullopt;
    }
    return o;
}

// The defaults are repeated here as text and have to follow those in the struct.
const char* SimulationUsage() {
    return "usage: pompon simulate [options]\n"
           "  plays levels headless with the player bot, many seeds each, in worker\n"
           "  processes, and reports the balance (a table, CSV files and report.html)\n"
           "  --levels A-B|N       levels by the number the player sees (default 1)\n"
           "  --runs N             seeds per level: seeds 1 to N (default 10)\n"
           "  --jobs N             worker processes at once (default: one per core)\n"
           "  --out DIR            output folder (default pompon-simulation)\n"
           "  --time-limit SECONDS real seconds a run may take (default 60)\n"
           "  --assets DIR         streaming-assets folder (default: the built-in assets/)\n"
           "  --run N --seed S     play that one run here and print it (replays a failure)\n"
           "  --data-dir DIR       with --run: its data folder (default: a fresh one)\n"
           "  --help               this text\n";
}

}  // namespace game
