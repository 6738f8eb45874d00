#pragma once
// The command line of `pompon simulate`: the balance simulator.

#include <optional>
#include <string>
#include <vector>

namespace game {

/// A fault a worker plays instead of its run, so that tests reach the simulator's failure
/// handling quickly (a hidden option).
enum class SimulationFault { None, Crash, Hang };

/// `pompon simulate` options. Two uses: the simulation (many runs in worker processes) and
/// `--run N --seed S`, one run played in this process (what a worker does, and what replays a
/// run that failed).
struct SimulationOptions {
    /// Levels, by the number the player sees in the scene progression, from 1 (`--levels A-B`
    /// or `--levels N`).
    int first_level = 1;
    int last_level = 1;
    /// Seeds per level (`--runs N`): seeds 1 to N.
    int runs = 10;
    /// Worker processes at once (`--jobs N`); 0 = one per core.
    int jobs = 0;
    /// Output folder (`--out DIR`).
    std::string out_dir = "pompon-simulation";
    /// Real seconds a run may take before its worker is stopped and the run reported
    /// (`--time-limit SECONDS`).
    double time_limit_sec = 60.0;
    /// `--assets DIR`: the streaming-assets folder the runs play (empty: the built-in one).
    std::string assets_dir;

    /// `--run N`: play the one run of level N with `--seed S` here and print what happened.
    bool single_run = false;
    int run_level = 1;
    unsigned long long run_seed = 1;
    /// With `--run`: the data folder it plays in (empty: a fresh temporary folder).
    std::string data_dir;

    /// Hidden test hooks. `--test-fault crash|hang:LEVEL:SEED` (repeatable): that run's worker
    /// crashes or hangs; with `--run`, `--test-fault crash|hang` applies to the run itself.
    struct Fault {
        SimulationFault kind = SimulationFault::None;
        int level = 0;
        unsigned long long seed = 0;
    };
    std::vector<Fault> faults;
    /// `--test-level-seconds S`: every level's play time is S game seconds (short test runs).
    std::optional<double> level_seconds;

    bool help = false;

    /// Largest level number and run count accepted.
    static constexpr int kMaxLevel = 1000;
    static constexpr int kMaxRuns = 100000;
    static constexpr int kMaxJobs = 256;

    /// The fault for the run of `level` with `seed` (None for most).
    SimulationFault FaultFor(int level, unsigned long long seed) const;
};

/// Parses the arguments after `simulate`. nullopt and `error` (naming the option) for a bad
/// value, an unknown option or a combination that does not fit.
std::optional<SimulationOptions> ParseSimulationOptions(const std::vector<std::string>& args,
                                                        std::string& error);

/// The usage text of `pompon simulate`.
const char* SimulationUsage();

}  // namespace game
