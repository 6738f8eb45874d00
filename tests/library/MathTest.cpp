/*
 * Checks the scalar and plane helpers of CMath with small tables of inputs and hand-worked
 * results. Each test builds its own local data and calls static functions, so no state passes
 * between tests and they can run in any order. Most of the rows sit on or just beside a boundary,
 * because whether an end counts as inside or outside is the contract that callers depend on.
 */
#include "library/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(MathTest, RemapClampsToTheTargetRange) {
    struct Case {
        float x, a, b, y1, y2, expected;
    };
    // A result is y1 plus the covered fraction of the source range times (y2 - y1). For 12 in a
    // range given as 20 to 10, the fraction is (12 - 20) / (10 - 20) = 0.8, hence 80; for 12 in 10
    // to 20 onto 100 to 0 it is 0.2, also 80. The last row would divide by zero without its own
    // branch.
    const Case cases[] = {
        {15, 10, 20, 0, 100, 50},   // middle
        {25, 10, 20, 0, 100, 100},  // above the source range
        {5, 10, 20, 0, 100, 0},     // below it
        {12, 20, 10, 0, 100, 80},   // source range given high to low
        {15, 10, 20, 100, 0, 50},   // falling target range
        {12, 10, 20, 100, 0, 80},
        {7, 3, 3, 4, 9, 4},  // empty source range gives the start of the target
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CMath::Remap(c.x, c.a, c.b, c.y1, c.y2), c.expected)
            << c.x << " from [" << c.a << ", " << c.b << "]";
    }
}

TEST(MathTest, LimitsAndTheirBoundaries) {
    EXPECT_EQ(CMath::LimitValLowerUpper(5, 0, 3), 3);
    EXPECT_EQ(CMath::LimitValLowerUpper(-1, 0, 3), 0);
    EXPECT_EQ(CMath::LimitValLowerUpper(2, 0, 3), 2);

    struct TwoSided {
        float val, lim, expected;
        bool limited;
    };
    // A value exactly at the limit is not reported as limited: 2 against 2 comes back unchanged
    // with false.
    const TwoSided two_sided[] = {
        {5, 2, 2, true}, {-5, 2, -2, true}, {1, 2, 1, false}, {2, 2, 2, false}, {-2, 2, -2, false}};
    for (const TwoSided& c : two_sided) {
        bool limited = !c.limited;  // must be written either way
        EXPECT_EQ(CMath::LimitTwoSided(c.val, c.lim, limited), c.expected) << c.val;
        EXPECT_EQ(limited, c.limited) << c.val;
    }

    struct Added {
        float val, addition, lim, expected;
    };
    // The sum is limited, not the addition: 0.5 + 1 = 1.5 is cut to 1. These fractions are exact
    // in binary, so plain equality works.
    const Added added[] = {
        {0.5F, 0.5F, 1, 1}, {0.5F, 1, 1, 1}, {-0.5F, -0.5F, 1, -1}, {0.25F, 0.5F, 1, 0.75F}};
    for (const Added& c : added) {
        EXPECT_EQ(CMath::AddAndLimitTwoSided(c.val, c.addition, c.lim), c.expected) << c.val;
    }
}

TEST(MathTest, RangeChecksIncludeTheirStatedEnds) {
    struct Case {
        float val;
        bool upper_exclusive, upper_inclusive;
    };
    // Range [1, 2].
    const Case cases[] = {{0.99F, false, false},
                          {1, true, true},
                          {1.5F, true, true},
                          {2, false, true},
                          {2.01F, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CMath::CheckRangeLowerInclusiveUpperExclusive(c.val, 1.0F, 2.0F),
                  c.upper_exclusive)
            << c.val;
        // IsInBound shares the exclusive column, so 2 is outside [1, 2) for it as well.
        EXPECT_EQ(CMath::IsInBound(c.val, 1.0F, 2.0F), c.upper_exclusive) << c.val;
        EXPECT_EQ(CMath::CheckRangeLowerInclusiveUpperInclusive(c.val, 1.0F, 2.0F),
                  c.upper_inclusive)
            << c.val;
    }
    EXPECT_TRUE(CMath::CheckRangeLowerInclusiveUpperExclusive(3, 3, 5));
    EXPECT_FALSE(CMath::CheckRangeLowerInclusiveUpperExclusive(5, 3, 5));
    EXPECT_FALSE(CMath::IsInBound(5, 3, 5));
    EXPECT_TRUE(CMath::CheckRangeLowerInclusiveUpperInclusive(5, 3, 5));
    EXPECT_FALSE(CMath::CheckRangeLowerInclusiveUpperInclusive(2, 3, 5));
}

TEST(MathTest, IsZeroUsesTheLimitInclusively) {
    EXPECT_TRUE(CMath::IsZero(CMath::ZERO_TEST_LIMIT));
    EXPECT_TRUE(CMath::IsZero(-CMath::ZERO_TEST_LIMIT));
    // Pins the default limit below 2e-5, so raising the constant that far breaks this line.
    EXPECT_FALSE(CMath::IsZero(2e-5F));
    EXPECT_TRUE(CMath::IsZero(0.1F, 0.1F));
    EXPECT_FALSE(CMath::IsZero(-0.11F, 0.1F));
}

TEST(MathTest, Fix180FoldsByTheRemainderWithTheSignOfTheAngle) {
    struct Case {
        float deg, expected;
    };
    // Only results above 180 are moved down by a turn: 190 - 360 = -170, while 540 leaves a
    // remainder of 180 and stays. Negative angles keep a negative remainder, so results lie above
    // -360 and up to 180, not within half a turn either way.
    const Case cases[] = {
        {190, -170}, {-190, -190},  // below -180 is left alone
        {180, 180},  {181, -179},  {360, 0}, {540, 180}, {730, 10}, {-350, -350}, {-730, -10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CMath::Fix180(c.deg), c.expected) << c.deg;
    }
    EXPECT_EQ(CMath::Fix180(Vec3(190, -190, 730)), Vec3(-170, -190, 10));
    EXPECT_EQ(CMath::Fix180(Vec2(350, 10)), Vec2(-10, 10));
}

TEST(MathTest, DistancesOverTheirPlanes) {
    const Vec3 a(1, 2, 3);
    const Vec3 b(4, 6, 15);  // offsets 3, 4, 12
    // The XZ distance ignores the offset of 4 in y; the full one is the root of 9 + 16 + 144 =
    // 169.
    EXPECT_FLOAT_EQ(CMath::GetXZPlaneDistance(a, b), std::sqrt(9.0F + 144.0F));
    EXPECT_FLOAT_EQ(CMath::GetXYPlaneDistance(a, b), 5);
    EXPECT_FLOAT_EQ(CMath::GetXYZDistance(a, b), 13);
    EXPECT_FLOAT_EQ(CMath::GetXZPlaneDistance(Vec3(0, 0, 0), Vec3(3, 100, 4)), 5);
}

TEST(MathTest, ComponentProductAndScaledEnergySpeed) {
    EXPECT_EQ(CMath::MultiplyVectorComponentByComponent(Vec3(1, 2, 3), Vec3(4, -5, 0.5F)),
              Vec3(4, -10, 1.5F));
    // The speed grows with the root of the energy scale: 3 * sqrt(4) = 6. The sign of the speed is
    // lost, so -3 at a quarter of the energy gives 1.5.
    EXPECT_FLOAT_EQ(CMath::GetSpeedFormScaledKineticEnergy(3, 4), 6);
    EXPECT_FLOAT_EQ(CMath::GetSpeedFormScaledKineticEnergy(-3, 0.25F), 1.5F);
}

}  // namespace
