// The balance report's statistics on values worked out by hand.

#include "game/SimulationStats.h"

#include <gtest/gtest.h>

namespace {

// Checks game::WilsonInterval and game::Summarize on small inputs with known results, including
// the empty input of each. The interval is compared within a tolerance, while the quartiles are
// short sums that can be followed by hand.
TEST(SimulationStatsTest, WilsonIntervalOnKnownValues) {
    struct Case {
        int successes;
        int trials;
        double low;
        double high;
    };
    // Reference values of the Wilson score interval at z = 1.96.
    const Case cases[] = {
        {8, 10, 0.4902, 0.9433},  {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
        {20, 40, 0.3520, 0.6480}, {1, 1, 0.2065, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.successes) + "/" + std::to_string(c.trials));
        const game::ProportionInterval p = game::WilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(p.rate, static_cast<double>(c.successes) / c.trials, 1e-12);
        // The reference values have four decimals, so half a unit of the last one, 5e-5, is
        // allowed.
        EXPECT_NEAR(p.low, c.low, 5e-5);
        EXPECT_NEAR(p.high, c.high, 5e-5);
        // The tolerance alone would let 0 of 10 fall slightly below zero, or 10 of 10 rise above
        // one.
        EXPECT_GE(p.low, 0.0);
        EXPECT_LE(p.high, 1.0);
    }
    // No trials must give zeros, not a division by zero.
    const game::ProportionInterval none = game::WilsonInterval(0, 0);
    EXPECT_EQ(none.rate, 0.0);
    EXPECT_EQ(none.high, 0.0);
}

TEST(SimulationStatsTest, QuartilesInterpolateBetweenSortedValues) {
    const game::SampleSummary four = game::Summarize({4, 1, 3, 2});
    EXPECT_EQ(four.count, 4);
    EXPECT_DOUBLE_EQ(four.min, 1.0);
    // The quartile lies at position 0.25 * (4 - 1) = 0.75 of the sorted 1, 2, 3, 4, which gives 1
    // + 0.75 * (2 - 1) = 1.75.
    EXPECT_DOUBLE_EQ(four.q1, 1.75);
    EXPECT_DOUBLE_EQ(four.median, 2.5);
    EXPECT_DOUBLE_EQ(four.q3, 3.25);
    EXPECT_DOUBLE_EQ(four.max, 4.0);
    EXPECT_DOUBLE_EQ(four.mean, 2.5);

    const game::SampleSummary odd = game::Summarize({9, 1, 5, 3, 7});
    // With five values the position is 0.25 * 4 = 1, so the sorted value 3 is taken as it is.
    EXPECT_DOUBLE_EQ(odd.q1, 3.0);
    EXPECT_DOUBLE_EQ(odd.median, 5.0);
    EXPECT_DOUBLE_EQ(odd.q3, 7.0);

    const game::SampleSummary one = game::Summarize({6});
    EXPECT_DOUBLE_EQ(one.q1, 6.0);
    EXPECT_DOUBLE_EQ(one.q3, 6.0);

    EXPECT_EQ(game::Summarize({}).count, 0);
}

}  // namespace
