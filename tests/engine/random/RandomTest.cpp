/*
 * Seeds generators with fixed numbers and draws many values from each, so the statistical limits
 * meet the same draws on every run. The first test checks that equal seeds give equal sequences,
 * which the repeatability of the later tests rests on. Those then check the ends of integer and
 * float ranges and the spread of points in a disc and on a sphere.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random/Random.h"

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Short-circuits: once one pair has differed, c is drawn no more, while a and b still
        // advance together.
        differs = differs || x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomTest, IntegerRangesHitEveryValueAndNoOther) {
    struct Case {
        int min, max;
        bool inclusive;
    };
    const Case cases[] = {{0, 5, false}, {0, 5, true}, {-3, 3, true}, {7, 8, false}};
    engine::Random rng(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(c.inclusive ? rng.RangeInclusive(c.min, c.max) : rng.Range(c.min, c.max));
        }
        // For {-3, 3, true} hi is 3 and the set must hold 3 + 3 + 1 = 7 values; for {0, 5, false}
        // hi is 4 and it must hold 5.
        const int hi = c.inclusive ? c.max : c.max - 1;
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), hi);
        EXPECT_EQ(static_cast<int>(seen.size()), hi - c.min + 1);
    }
    EXPECT_EQ(rng.Range(5, 5), 5);  // empty range
    EXPECT_EQ(rng.Range(5, 2), 5);
    const int full = rng.RangeInclusive(INT_MIN, INT_MAX);  // full width does not overflow
    (void)full;
    for (int i = 0; i < 100; ++i) {
        const int v = rng.RangeInclusive(INT_MAX - 1, INT_MAX);
        // No int exceeds INT_MAX, so a wrapped result could show only as a value below the range.
        EXPECT_GE(v, INT_MAX - 1);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    engine::Random rng(3);
    float lo = 1.0F;
    float hi = 0.0F;
    for (int i = 0; i < 200000; ++i) {
        const float v = rng.Range(-2.0F, 2.0F);
        ASSERT_GE(v, -2.0F);
        ASSERT_LE(v, 2.0F);
        const float u = rng.Value01();
        ASSERT_LT(u, 1.0F);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.001F);
    EXPECT_GT(hi, 0.999F);
    EXPECT_EQ(rng.Range(1.5F, 1.5F), 1.5F);
}

TEST(RandomTest, CircleAndSpherePoints) {
    engine::Random rng(11);
    engine::Vec3 mean(0.0F);
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 c = rng.InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0F + 1e-6F);
        inner += glm::length(c) < 0.5F ? 1 : 0;
        ASSERT_LE(glm::length(rng.InsideUnitSphere()), 1.0F + 1e-6F);
        const engine::Vec3 s = rng.OnUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0F, 1e-5F);
        mean += s;
    }
    // Uniform over the disc: a quarter of the points lie within half the radius.
    EXPECT_NEAR(static_cast<double>(inner) / n, 0.25, 0.02);
    // The mean of n random unit vectors has a length near 1 / sqrt(20000), about 0.007, so 0.03
    // leaves room.
    EXPECT_LT(glm::length(mean / static_cast<float>(n)), 0.03F);
}

}  // namespace
