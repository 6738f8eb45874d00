/*
 * Checks a table that turns a percentage into a key. Entries are laid end to end from 0 in the
 * order they were added, each as wide as its percentage, and a lookup returns the first interval
 * that holds the draw, or -1 when none does. Random keys are a uniform draw passed through the
 * same lookup, so a second generator with the same seed can predict them.
 */
#include "library/ProbabilityCalculator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;

TEST(ProbabilityCalculatorTest, DrawsUpToAnIntervalEndPickTheEarlierKey) {
    CProbabilityCalculator table;
    table.Init({{1, 30.0F}, {2, 70.0F}});
    struct Case {
        float draw;
        int key;
    };
    const Case cases[] = {{0, 1},  {15, 1},  {30, 1},      {30.001F, 2},
                          {99, 2}, {100, 2}, {100.5F, -1}, {-0.5F, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetKeyForPercent(c.draw), c.key) << c.draw;
    }
    // Starts where key 1 ends, at 0 + 30 = 30, and ends at 30 + 70 = 100.
    const CNumberProbably& second = table.ProbabilityPercentages[1].second;
    EXPECT_EQ(second.PropSpaceStartPercent, 30);
    EXPECT_EQ(second.PropSpaceEndPercent, 100);
}

TEST(ProbabilityCalculatorTest, IntervalsFollowInsertionOrder) {
    CProbabilityCalculator table;
    EXPECT_TRUE(table.Add(9, 20.0F));  // before Init: laid out first
    table.Init({{5, 50.0F}, {3, 30.0F}});
    ASSERT_EQ(table.ProbabilityPercentages.size(), 3U);
    EXPECT_EQ(table.GetKeyForPercent(10), 9);
    EXPECT_EQ(table.GetKeyForPercent(60), 5);  // 5 owns [20, 70] though its key is larger
    EXPECT_EQ(table.GetKeyForPercent(80), 3);
}

TEST(ProbabilityCalculatorTest, InvalidTablesLogAndKeepWorking) {
    engine::LogCapture log;
    CProbabilityCalculator table;
    // Lays out [0, 60] and [60, 120], so a draw of 100 still falls in the second.
    table.Init({{1, 60.0F}, {2, 60.0F}});
    EXPECT_TRUE(log.Has(LogLevel::Error, "PropSpaceEndPercent Overflow Error"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // only the second interval ends above 100
    EXPECT_EQ(table.GetKeyForPercent(100), 2);

    log.Clear();
    // Key 1 is taken: the entry is refused with one error and the table stays as it was.
    EXPECT_FALSE(table.Add(1, 10.0F));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_EQ(table.ProbabilityPercentages.size(), 2U);
    EXPECT_EQ(table.ProbabilityPercentages[0].second.ProbPercent, 60);  // the first one kept

    const CProbabilityCalculator empty;
    EXPECT_EQ(empty.GetKeyForPercent(50), -1);
}

TEST(ProbabilityCalculatorTest, RandomKeysComeFromAUniformDrawOverTheWholeSpace) {
    CProbabilityCalculator table;
    table.Init({{7, 25.0F}, {8, 25.0F}, {9, 50.0F}});
    engine::Random random(11);
    // Stays in step only if GetRandomKey takes exactly one Range draw a call.
    engine::Random replay(11);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(table.GetRandomKey(random), table.GetKeyForPercent(replay.Range(0.0F, 100.0F)));
    }

    // Without an explicit source: the runtime's, which no runtime means no key.
    EXPECT_EQ(table.GetRandomKey(), -1);
    // The app's seed must match same_seed, as both sequences start from it.
    testing_support::TestApp app({.seed = 5});
    engine::Random same_seed(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(table.GetRandomKey(), table.GetKeyForPercent(same_seed.Range(0.0F, 100.0F)));
    }
}

}  // namespace
