/*
 * Feeds samples to a moving-average filter and checks its mean as the window fills, overflows,
 * shrinks and is reset, including the empty and zero-length windows.
 */
#include "library/MovingAverageFilter.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

TEST(MovingAverageFilterTest, AveragesTheLatestSamples) {
    CMovingAverageFilter filter;
    EXPECT_EQ(filter.MALength, 1);
    EXPECT_EQ(filter.Compute(), Vec3(0));
    filter.SetLength(3);
    filter.AddSample(Vec3(100, 0, 0));  // pushed out by the fourth
    filter.AddSample(Vec3(3, 0, 6));
    // The sum is divided by the samples held, not by the length: (100 + 3) / 2 = 51.5.
    EXPECT_EQ(filter.Compute(), Vec3(51.5F, 0, 3));
    filter.AddSample(Vec3(6, 3, 0));
    filter.AddSample(Vec3(0, 6, 3));
    ASSERT_EQ(filter.Samples.size(), 3U);
    EXPECT_EQ(filter.Samples.front(), Vec3(3, 0, 6));
    // With 100 gone, x is (3 + 6 + 0) / 3 = 3.
    EXPECT_EQ(filter.Compute(), Vec3(3, 3, 3));
}

TEST(MovingAverageFilterTest, LengthChangesAndResets) {
    CMovingAverageFilter filter;
    filter.SetLength(4);
    for (int i = 0; i < 4; ++i) {
        filter.AddSample(Vec3(static_cast<float>(i)));
    }
    filter.SetLength(2);  // discards everything
    EXPECT_TRUE(filter.Samples.empty());
    filter.AddSample(Vec3(8));
    EXPECT_EQ(filter.Compute(), Vec3(8));

    // The public length lowered directly: the next sample trims to it.
    filter.AddSample(Vec3(2));
    filter.MALength = 1;
    filter.AddSample(Vec3(5));
    EXPECT_EQ(filter.Samples.size(), 1U);
    EXPECT_EQ(filter.Compute(), Vec3(5));

    // A window of zero keeps no sample, and the mean of nothing is zero rather than a division by
    // zero.
    filter.SetLength(0);
    filter.AddSample(Vec3(1));
    EXPECT_EQ(filter.Compute(), Vec3(0));

    filter.SetLength(2);
    filter.AddSample(Vec3(1));
    filter.Reset();
    EXPECT_EQ(filter.Compute(), Vec3(0));
}

}  // namespace
