// `pompon simulate` options: good values and what each bad one is told.

#include "game/SimulationOptions.h"
#include "support/Words.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Passes command lines through testing_support::Words to game::ParseSimulationOptions and checks
// either the parsed fields or the error text. One table holds accepted lines with their expected
// fields, another holds refused lines with the option that the message must name, and a separate
// test covers the single run and the test faults. A result without a value means refusal, and the
// error string then carries the reason.
TEST(SimulationOptionsTest, GoodValues) {
    struct Case {
        const char* args;
        int first;
        int last;
        int runs;
        int jobs;
        const char* out;
        double limit;
    };
    // The rows also pin the defaults: an empty line gives level 1 to 1, 10 runs, 0 jobs and a
    // limit of 60 seconds. A single number such as 7 sets both ends of the range. The last row
    // sits on the upper bounds: 256 jobs and level 1000 pass here, while 257 and 1001 are refused
    // in the table of bad values.
    const Case cases[] = {
        {"", 1, 1, 10, 0, "pompon-simulation", 60.0},
        {"--levels 1-5 --runs 40 --jobs 6", 1, 5, 40, 6, "pompon-simulation", 60.0},
        {"--levels 7", 7, 7, 10, 0, "pompon-simulation", 60.0},
        {"--levels 3-3 --out o/d --time-limit 0.5", 3, 3, 10, 0, "o/d", 0.5},
        {"--runs 100000 --jobs 256 --levels 1-1000", 1, 1000, 100000, 256, "pompon-simulation",
         60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string error;
        const auto o = game::ParseSimulationOptions(testing_support::Words(c.args), error);
        // Stops the test on a refusal, because reading the fields of an empty optional is
        // undefined.
        ASSERT_TRUE(o.has_value()) << error;
        EXPECT_EQ(o->first_level, c.first);
        EXPECT_EQ(o->last_level, c.last);
        EXPECT_EQ(o->runs, c.runs);
        EXPECT_EQ(o->jobs, c.jobs);
        EXPECT_EQ(o->out_dir, c.out);
        EXPECT_EQ(o->time_limit_sec, c.limit);
        EXPECT_FALSE(o->single_run);
    }
}

TEST(SimulationOptionsTest, OneRunAndTheTestFaults) {
    std::string error;
    // With --run a fault may be a bare name and then applies to that run's own level and seed,
    // here 4 and 9. In a batch it carries both, as name:level:seed.
    const auto one = game::ParseSimulationOptions(
        testing_support::Words("--run 4 --seed 9 --data-dir d --test-fault hang"), error);
    ASSERT_TRUE(one.has_value()) << error;
    EXPECT_TRUE(one->single_run);
    EXPECT_EQ(one->run_level, 4);
    EXPECT_EQ(one->run_seed, 9U);
    EXPECT_EQ(one->data_dir, "d");
    EXPECT_EQ(one->FaultFor(4, 9), game::SimulationFault::Hang);

    const auto many = game::ParseSimulationOptions(
        testing_support::Words("--test-fault crash:2:3 --test-fault hang:1:1"), error);
    ASSERT_TRUE(many.has_value()) << error;
    EXPECT_EQ(many->FaultFor(2, 3), game::SimulationFault::Crash);
    EXPECT_EQ(many->FaultFor(1, 1), game::SimulationFault::Hang);
    // Level 2 and seed 1 each occur in a fault but not together; both numbers must match the same
    // fault.
    EXPECT_EQ(many->FaultFor(2, 1), game::SimulationFault::None);
}

// Each bad value is refused with a message that names the option (the command exits with 2).
TEST(SimulationOptionsTest, BadValuesNameTheOption) {
    struct Case {
        const char* args;
        const char* named;
    };
    // Some rows are refused for what they combine or lack, not for the value: --levels beside
    // --run, and --seed, --data-dir or a bare fault name without --run.
    const Case cases[] = {
        {"--levels 0", "--levels"},
        {"--levels 5-2", "--levels"},
        {"--levels 1-", "--levels"},
        {"--levels a-b", "--levels"},
        {"--levels 1001", "--levels"},
        {"--runs 0", "--runs"},
        {"--runs -3", "--runs"},
        {"--runs 2x", "--runs"},
        {"--jobs 0", "--jobs"},
        {"--jobs 257", "--jobs"},
        {"--time-limit 0", "--time-limit"},
        {"--time-limit -1", "--time-limit"},
        {"--time-limit soon", "--time-limit"},
        {"--runs", "--runs"},
        {"--levels 1 --run 2", "--run"},
        {"--seed 3", "--seed"},
        {"--run 1 --seed 0", "--seed"},
        {"--data-dir d", "--data-dir"},
        {"--test-fault crash", "--test-fault"},
        {"--test-fault boom:1:1", "--test-fault"},
        {"--frobnicate 1", "--frobnicate"},
        {"levels", "levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A fresh string for each row, so that a message from an earlier row cannot satisfy this
        // row's search.
        std::string error;
        EXPECT_FALSE(
            game::ParseSimulationOptions(testing_support::Words(c.args), error).has_value());
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
