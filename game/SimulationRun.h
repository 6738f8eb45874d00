#pragma once
// One run of the balance simulator: a level played headless by the player bot from a fresh
// data folder, at one seed, and what came of it.

#include <optional>
#include <string>
#include <vector>

namespace game {

struct SimulationOptions;

/// What became of a run.
enum class RunStatus {
    /// The level was played to its outcome.
    Finished,
    /// The game reported an error (a scene that failed, a wait that gave up).
    Failed,
    /// The worker ended without a result (a signal, an exit without its result line).
    Crashed,
    /// The worker took longer than the time limit and was stopped.
    TimedOut,
};

/// The name written for `status` ("finished", "failed", "crashed", "timeout").
const char* RunStatusName(RunStatus status);

/// The figures of one run.
struct SimulationRunRecord {
    /// Level (the number the player sees) and seed.
    int level = 0;
    unsigned long long seed = 0;
    RunStatus status = RunStatus::Finished;
    /// Why it did not finish ("" when it did).
    std::string failure;
    /// Scene and level object played, and the game's count of levels played before it (what
    /// the rivals' difficulty is drawn from).
    std::string scene;
    std::string level_name;
    int levels_played = 0;
    /// The level can be won or failed (a regular scene); a bonus or special level cannot be
    /// failed, and the game counts it as won.
    bool can_fail = true;
    /// The outcome's name (`EEndGameState`: "Win", "Fail", ...).
    std::string outcome;
    /// At the end of play.
    int player_size = 0;
    std::vector<int> rival_sizes;
    int fever_throws = 0;
    /// Game seconds to the player's first absorb; negative when it never absorbed.
    double first_absorb_sec = -1.0;

    bool Won() const { return status == RunStatus::Finished && outcome == "Win"; }
    /// The largest rival at the end (0 without rivals).
    int LargestRival() const;
};

/// Plays the run `options.run_level` / `options.run_seed` in this process (its data folder
/// `options.data_dir`, or a fresh temporary one removed afterwards). Prints the headless summary
/// to `summary` when not null.
SimulationRunRecord PlaySimulationRun(const SimulationOptions& options, std::string* summary);

/// The line a worker prints for its parent: `kRunLinePrefix` and the record as one line of JSON.
std::string FormatRunLine(const SimulationRunRecord& record);
/// The record of a line written by `FormatRunLine`; nullopt for any other line.
std::optional<SimulationRunRecord> ParseRunLine(const std::string& line);

inline constexpr const char* kRunLinePrefix = "simulation-run ";

}  // namespace game
