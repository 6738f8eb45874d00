// A run's record on its way from the worker (one line) to the per-run CSV.

#include "game/SimulationRun.h"

#include <gtest/gtest.h>

#include <string>

#include "game/SimulationReport.h"

namespace {

// Builds run records by hand and checks their two text forms, the single line that a worker prints
// and the row in the CSV. Both tests share the finished record made here, so changing one of its
// fields also changes the expected CSV text.
game::SimulationRunRecord FinishedRun() {
    game::SimulationRunRecord r;
    r.level = 3;
    r.seed = 12;
    r.scene = "Level2";
    r.level_name = "Level2";
    r.levels_played = 1;
    r.outcome = "Fail";
    r.player_size = 7;
    r.rival_sizes = {19, 27, 1};
    r.fever_throws = 2;
    r.first_absorb_sec = 0.5;
    return r;
}

TEST(SimulationRunTest, TheWorkersResultLineRoundTrips) {
    const std::string line = game::FormatRunLine(FinishedRun());
    const auto back = game::ParseRunLine(line);
    ASSERT_TRUE(back.has_value()) << line;
    // The records are compared through their text: a field lost in parsing would show up as a
    // different line.
    EXPECT_EQ(game::FormatRunLine(*back), line);
    // Other lines a worker prints, and a line cut short, are no result.
    EXPECT_FALSE(game::ParseRunLine("CAnalyticsManager LogAppLaunched Level: 1").has_value());
    EXPECT_FALSE(game::ParseRunLine(line.substr(0, line.size() - 3)).has_value());
}

TEST(SimulationRunTest, TheCsvLeavesOutWhatAFailedRunHasNotAndQuotesItsMessage) {
    game::SimulationRunRecord crashed;
    crashed.level = 3;
    crashed.seed = 13;
    crashed.status = game::RunStatus::Crashed;
    crashed.failure = "killed; last message: \"x\", y";
    // The rival sizes are joined with semicolons, and the largest, 27, is derived from them. The
    // failure text holds a comma and quotes, so it is wrapped in quotes and its inner quotes are
    // doubled.
    EXPECT_EQ(game::RunsCsv({FinishedRun(), crashed}),
              "level,seed,status,scene,level_name,levels_played,can_fail,outcome,player_size,"
              "rival_sizes,largest_rival,fever_throws,first_absorb_sec,failure\n"
              "3,12,finished,Level2,Level2,1,1,Fail,7,19;27;1,27,2,0.50,\n"
              "3,13,crashed,,,,,,,,,,,\"killed; last message: \"\"x\"\", y\"\n");
}

}  // namespace
