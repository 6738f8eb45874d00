/*
 * Checks the vector, rotation and path helpers of CMath in one fixed frame: x is right, y is up
 * and z is forward. Tables feed each helper, and ExpectNear compares the resulting vectors
 * component by component within a small tolerance. Besides ordinary turns, the cases cover zero
 * vectors, opposite directions and directions along up, where a cross product vanishes and a naive
 * formula would give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "library/Math.h"

namespace {

using engine::Quat;
using engine::Vec3;

const Vec3 kForward(0, 0, 1);
const Vec3 kRight(1, 0, 0);
const Vec3 kUp(0, 1, 0);
// Sine and cosine of 45 degrees, so the size of both components of a unit vector midway between
// two axes.
const float kHalfRoot2 = std::sqrt(0.5F);

// The tolerance is absolute, so it suits values of about unit size. A failure is reported at these
// lines rather than at the call, which is why each caller passes a label.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5F) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5F) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5F) << what;
}

TEST(MathVectorTest, AngleBetweenVectors360TurnsAboutUp) {
    struct Case {
        Vec3 from, to;
        float expected;
    };
    // Angles run from forward toward right when seen about up, so left is 270 rather than -90. A
    // vector 45 degrees to the left gives 360 - 45 = 315, and a zero vector gives 0.
    const Case cases[] = {
        {kForward, kRight, 90},
        {kForward, -kRight, 270},
        {kForward, kForward, 0},
        {kForward, -kForward, 180},
        {kForward * 3.0F, Vec3(1, 0, 1) * 0.1F, 45},  // lengths do not matter
        {kForward, Vec3(-1, 0, 1), 315},
        {kForward, Vec3(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CMath::AngleBetweenVectors360(c.from, c.to, kUp), c.expected, 1e-4F)
            << c.to.x << " " << c.to.z;
    }
    // About down the sense flips.
    EXPECT_NEAR(CMath::AngleBetweenVectors360(kForward, kRight, -kUp), 270, 1e-4F);
}

TEST(MathVectorTest, AngleBetweenVectors360StaysBelow360ForTinyNegativeTurns) {
    const Vec3 to(-1e-8F, 0, 1);  // a hair to the left of forward
    // The turn is about -6e-7 degrees. Adding 360 to that rounds to exactly 360 in float, where
    // neighbouring values are about 3e-5 apart, so the wrap needs care to keep the result below
    // 360.
    const float a = CMath::AngleBetweenVectors360(kForward, to, kUp);
    EXPECT_GE(a, 0.0F);
    EXPECT_LT(a, 360.0F);
}

TEST(MathVectorTest, UnsignedAnglesAreFiniteAtTheEnds) {
    // The result carries no side: a target to the left gives 90, not -90. Lengths have no effect,
    // and a zero vector gives 0.
    EXPECT_NEAR(CMath::SignedAngle(kForward, -kRight * 5.0F), 90, 1e-4F);
    EXPECT_NEAR(CMath::SignedAngle(kForward, -kForward), 180, 1e-4F);
    EXPECT_EQ(CMath::SignedAngle(kForward, Vec3(0)), 0);

    EXPECT_NEAR(CMath::GetAngle(kForward, kRight), 90, 1e-4F);
    EXPECT_NEAR(CMath::GetAngle(kForward, -kForward), 180, 1e-3F);
    // A normalised vector's dot with itself can round above 1; acos of that is NaN.
    for (const Vec3& v : {Vec3(1, 2, 3), Vec3(0.1F, 0.7F, 0.3F), Vec3(5, 5, 5)}) {
        const Vec3 u = glm::normalize(v);
        const float a = CMath::GetAngle(u, u);
        EXPECT_FALSE(std::isnan(a));
        // The tolerance is wide because acos is steep near 1: a dot product just 6e-8 short of 1
        // already reads as about 0.02 degrees.
        EXPECT_NEAR(a, 0, 0.05F);
    }
}

TEST(MathVectorTest, RotationsFollowTheRightHandRule) {
    // RotateVec returns a unit vector even when nothing turns: (0, 3, 4) about a zero axis becomes
    // (0, 0.6, 0.8). Only a zero input stays zero.
    ExpectNear(CMath::RotateVec(kForward, kUp, 90), kRight, "forward about up");
    ExpectNear(CMath::RotateVec(kForward * 4.0F, kUp * 2.0F, -90), -kRight, "normalised");
    ExpectNear(CMath::RotateVec(Vec3(0, 3, 4), Vec3(0), 45), Vec3(0, 0.6F, 0.8F), "zero axis");
    ExpectNear(CMath::RotateVec(Vec3(0), kUp, 45), Vec3(0), "zero vector");

    // Not normalised: the distance to the centre is kept.
    ExpectNear(CMath::RotatePointAround(Vec3(3, 5, 1), Vec3(1, 5, 1), kUp, 90), Vec3(1, 5, -1),
               "point about a centre");
    ExpectNear(CMath::RotatePointAround(Vec3(3, 5, 1), Vec3(1, 5, 1), kUp, 0), Vec3(3, 5, 1),
               "no turn");

    // This is up cross forward; swapping the arguments would give left.
    EXPECT_EQ(CMath::GetRight(kUp, kForward), kRight);
}

TEST(MathVectorTest, ComputeQuaternionLooksAlongForward) {
    struct Case {
        Vec3 forward, up;
    };
    // The forwards need not be unit length. The fourth and fifth rows leave no usable right vector
    // from forward and up, so the function has to choose another one and still face along forward.
    const Case cases[] = {
        {kForward, kUp},      {kRight, kUp},
        {Vec3(1, 1, 1), kUp}, {Vec3(0, -2, 0), kUp},  // along up
        {kForward, Vec3(0)},
    };
    for (const Case& c : cases) {
        const Quat q = CMath::ComputeQuaternion(c.forward, c.up);
        const Vec3 f = q * kForward;
        const Vec3 u = q * kUp;
        ExpectNear(f, glm::normalize(c.forward), "forward");
        EXPECT_NEAR(glm::dot(f, u), 0, 1e-5F);
        EXPECT_FALSE(std::isnan(q.w));
    }
    // A quarter turn about up takes right to backward, which fixes the roll as well as the facing.
    const Quat q = CMath::ComputeQuaternion(kRight, kUp);
    ExpectNear(q * kUp, kUp, "up kept");
    ExpectNear(q * kRight, -kForward, "right of a right-facing rotation");
    // With no direction to look along, the result is the identity rather than NaN.
    EXPECT_EQ(CMath::ComputeQuaternion(Vec3(0), kUp), engine::IdentityQuat());
}

TEST(MathVectorTest, PlaneConstructions) {
    EXPECT_EQ(CMath::MakeNormal(Vec3(1, 2, 3), kUp), Vec3(1, 2, 3));
    // Only the part along up is dropped, so 2 becomes 0 while 1 and 3 stay.
    ExpectNear(CMath::ProjectToPlane(Vec3(1, 2, 3), kForward, kUp), Vec3(1, 0, 3), "project");

    // The sideways offset from the plane's point is limited and the forward part is kept: 13 is 3
    // to the right of 10, cut to 1, hence 11. Height comes from the plane's point plus the lift,
    // so a target height of 7 still ends at 1. Unlike LimitTwoSided, an offset equal to the limit
    // sets the flag.
    struct Case {
        Vec3 target, expected;
        bool limited;
    };
    // Plane at (10, 0, 0) facing forward; right limit 1; lifted 1 along up.
    const Case cases[] = {
        {Vec3(10.5F, 7, 2), Vec3(10.5F, 1, 2), false},
        {Vec3(13, 0, 2), Vec3(11, 1, 2), true},
        {Vec3(9, 0, -4), Vec3(9, 1, -4), true},  // exactly at the limit counts as limited
    };
    for (const Case& c : cases) {
        // Starts out wrong on purpose, so a call that leaves the flag unwritten fails.
        bool limited = !c.limited;
        const Vec3 p = CMath::GetPostionFromPlaneWithOffset(c.target, Vec3(10, 0, 0), kForward, kUp,
                                                            1.0F, 1.0F, limited);
        ExpectNear(p, c.expected, "plane offset");
        EXPECT_EQ(limited, c.limited) << c.target.x;
    }
}

TEST(MathVectorTest, CelestialCoordinates) {
    struct Case {
        float hour, dec_deg;
        Vec3 expected;
    };
    // An hour is 15 degrees about up, starting at forward, and declination raises the point toward
    // up. For hour 12 and -30 degrees at radius 2, the height is 2 * sin(-30) = -1 and the rest, 2
    // * cos(30) = sqrt(3), points backward.
    const Case cases[] = {
        {0, 0, Vec3(0, 0, 2)},
        {6, 0, Vec3(2, 0, 0)},  // 90 degrees toward the right
        {0, 90, Vec3(0, 2, 0)},
        {6, 45, Vec3(2 * kHalfRoot2, 2 * kHalfRoot2, 0)},
        {12, -30, Vec3(0, -1, -std::sqrt(3.0F))},
    };
    for (const Case& c : cases) {
        ExpectNear(CMath::GetCoordinateOnCelestionSphere(2.0F, c.hour, c.dec_deg), c.expected,
                   "celestial");
    }
}

TEST(MathVectorTest, SinusoidalPathIsHalfASineOverTheLine) {
    const Vec3 start(0, 1, 0);
    const Vec3 end(4, 1, 0);
    // The point moves along the line by the fraction and is raised by height * sin(pi * fraction).
    // At 0.5 that is x = 2 and y = 1 + 2 = 3; at both ends the wave is zero, up to rounding.
    ExpectNear(CMath::SinusoidalPathSamplingParametricDist(start, end, 2, 0), start, "start");
    ExpectNear(CMath::SinusoidalPathSamplingParametricDist(start, end, 2, 0.5F), Vec3(2, 3, 0),
               "middle");
    ExpectNear(CMath::SinusoidalPathSamplingParametricDist(start, end, 2, 1), end, "end");
    // A zero-length line gives the start raised by the wave, not NaN.
    ExpectNear(CMath::SinusoidalPathSamplingParametricDist(start, start, 2, 0.5F), Vec3(0, 3, 0),
               "zero length");
}

TEST(MathVectorTest, FilterVecTurnsTheShortWayAtTheRate) {
    struct Case {
        Vec3 prev, curr;
        float time_diff;
        Vec3 expected;
    };
    // 90 degrees per second.
    const Case cases[] = {
        {kForward, kRight, 0.5F, Vec3(kHalfRoot2, 0, kHalfRoot2)},
        {kForward, -kRight, 0.5F, Vec3(-kHalfRoot2, 0, kHalfRoot2)},  // 270 about up: turn left
        {kForward, kRight * 3.0F, 2.0F, kRight},                      // reaches, no overshoot
        {kForward * 5.0F, Vec3(1, 0, 1), 10.0F, Vec3(kHalfRoot2, 0, kHalfRoot2)},
        {kForward, kForward * 2.0F, 0.5F, kForward * 2.0F},  // already aligned: curr itself
        {kForward, kUp, 0.5F, Vec3(0, kHalfRoot2, kHalfRoot2)},
    };
    for (const Case& c : cases) {
        ExpectNear(CMath::FilterVec(c.prev, c.curr, kUp, 90.0F, c.time_diff), c.expected, "filter");
    }
}

TEST(MathVectorTest, FilterVecStartsTurningFromTheOppositeDirection) {
    Vec3 v = kForward;
    v = CMath::FilterVec(v, -kForward, kUp, 90.0F, 0.5F);
    EXPECT_NEAR(v.y, 0, 1e-5F);  // turned about up
    EXPECT_NEAR(v.z, kHalfRoot2, 1e-5F);
    // Left and right are equally short here, so the side is left open and only the size is
    // checked.
    EXPECT_NEAR(std::fabs(v.x), kHalfRoot2, 1e-5F);
    // Three more steps of 45 degrees complete the half turn: 45 + 3 * 45 = 180.
    for (int i = 0; i < 3; ++i) {
        v = CMath::FilterVec(v, -kForward, kUp, 90.0F, 0.5F);
    }
    ExpectNear(v, -kForward, "arrived");

    // Opposite along up itself: some other axis, still a unit vector.
    const Vec3 w = CMath::FilterVec(kUp, -kUp, kUp, 90.0F, 0.5F);
    // Turning about up would not move a vector that lies along it, so another axis is needed.
    // Which one is left open; only the length and the 45 degrees away from up are fixed.
    EXPECT_NEAR(glm::length(w), 1, 1e-5F);
    EXPECT_NEAR(w.y, kHalfRoot2, 1e-5F);
}

}  // namespace
