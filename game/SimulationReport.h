#pragma once
// The balance simulator's figures per level and the forms they are written in: the table
// printed at the end, two CSV files and a self-contained HTML report with SVG charts.
// Everything here depends only on the records, so the same runs give the same bytes.

#include <string>
#include <vector>

#include "game/SimulationRun.h"
#include "game/SimulationStats.h"

namespace game {

/// The figures of one level over its runs.
struct LevelFigures {
    int level = 0;
    /// Scene, level object and levels played, from its first finished run ("" / 0 without).
    std::string scene;
    std::string level_name;
    int levels_played = 0;
    /// The level can be failed (false: a bonus or special level, always won).
    bool can_fail = true;
    /// Runs made, finished (played to an outcome), and won among the finished.
    int runs = 0;
    int finished = 0;
    int wins = 0;
    /// Wins among the finished runs with its 95 % Wilson interval.
    ProportionInterval win_rate;
    /// Over the finished runs: the player's final size, every rival's final size (all rivals of
    /// all runs together), the largest rival's, the fever throws, the seconds to the first
    /// absorb (runs that absorbed), and the runs that never absorbed.
    SampleSummary player_size;
    SampleSummary rival_size;
    SampleSummary largest_rival;
    SampleSummary fever_throws;
    SampleSummary first_absorb_sec;
    int never_absorbed = 0;
};

/// One `LevelFigures` per level present in `records`, in level order.
std::vector<LevelFigures> SummarizeLevels(const std::vector<SimulationRunRecord>& records);

/// The per-run CSV: a header and a line per record, in the order given.
std::string RunsCsv(const std::vector<SimulationRunRecord>& records);
/// The per-level CSV.
std::string LevelsCsv(const std::vector<LevelFigures>& levels);
/// The table printed at the end of a simulation.
std::string LevelsTable(const std::vector<LevelFigures>& levels);
/// The HTML report: `title`, the table, the win rate against the level with its interval band,
/// box plots of the final sizes, and the runs that did not finish. No external resources.
std::string HtmlReport(const std::string& title, const std::vector<LevelFigures>& levels,
                       const std::vector<SimulationRunRecord>& records);

}  // namespace game
