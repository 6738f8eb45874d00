// The spherical interpolation of position vectors: the direction turns at constant angular
// speed while the length changes linearly.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace {

using engine::SlerpVector;
using engine::Vec3;

// Gives the angle in radians. Rounding can push the dot product of two unit vectors slightly past
// 1, where acos returns NaN, hence the clamp. Neither vector may be zero, because normalize
// divides by the length.
float AngleBetween(const Vec3& a, const Vec3& b) {
    return std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0F, 1.0F));
}

TEST(SlerpVectorTest, TurnsEvenlyAndScalesLinearly) {
    struct Case {
        Vec3 a;
        Vec3 b;
    };
    const Case kCases[] = {
        {{1.0F, 0.0F, 0.0F}, {0.0F, 3.0F, 0.0F}},
        {{1.6F, 5.2F, 0.0F}, {4.0F, 3.0F, 0.0F}},
        {{2.0F, 0.0F, 0.0F}, {-1.0F, 0.0F, 0.0F}},  // opposite: turns about y
    };
    for (const Case& c : kCases) {
        const float angle = AngleBetween(c.a, c.b);
        for (const float t : {0.0F, 0.25F, 0.5F, 1.0F}) {
            SCOPED_TRACE(testing::Message() << c.b.x << " at " << t);
            const Vec3 v = SlerpVector(c.a, c.b, t);
            // In the first case the lengths are 1 and 3, so t = 0.25 expects 1 + 2 * 0.25 = 1.5.
            const float length = glm::length(c.a) + (glm::length(c.b) - glm::length(c.a)) * t;
            EXPECT_NEAR(glm::length(v), length, 1e-4F);
            EXPECT_NEAR(AngleBetween(c.a, v), angle * t, 1e-3F);
            EXPECT_NEAR(AngleBetween(v, c.b), angle * (1.0F - t), 1e-3F);
        }
    }
    // Opposite vectors leave the plane of the turn open. A y of zero halfway shows that the path
    // passes through the xz plane.
    EXPECT_NEAR(SlerpVector({2, 0, 0}, {-1, 0, 0}, 0.5F).y, 0.0F, 1e-5F);
}

TEST(SlerpVectorTest, AZeroVectorGivesTheStraightLineAndTIsClamped) {
    const Vec3 b(1.6F, 5.2F, 0.0F);
    // A zero vector has no direction to turn from, so the result is the plain linear mix: b * t
    // here, and b * (1 - t) the other way round.
    EXPECT_EQ(SlerpVector(Vec3(0.0F), b, 0.5F), b * 0.5F);
    EXPECT_EQ(SlerpVector(b, Vec3(0.0F), 0.25F), b * 0.75F);
    EXPECT_EQ(SlerpVector(Vec3(1, 0, 0), b, 2.0F), SlerpVector(Vec3(1, 0, 0), b, 1.0F));
    EXPECT_EQ(SlerpVector(Vec3(1, 0, 0), b, -1.0F), Vec3(1, 0, 0));
}

}  // namespace
