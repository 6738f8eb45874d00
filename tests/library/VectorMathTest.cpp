/*
 * Checks dot products and direction tests on the ground plane, where y is ignored, against
 * hand-computed values.
 */
#include "library/VectorMath.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// 1 x 3 + 2 x 4 = 11 and 3 x 3 + 4 x 4 = 25.
TEST(VectorMathTest, GroundPlaneProductsIgnoreHeight) {
    EXPECT_EQ(VectorMath::DotXZ(Vec3(1, 100, 2), Vec3(3, -50, 4)), 11);
    EXPECT_EQ(VectorMath::SqrMagnitudeXZ(Vec3(3, 9, 4)), 25);
}

TEST(VectorMathTest, DirectionTestsAgainstAUnitDirection) {
    struct Case {
        Vec3 v;
        float signed_sqr, direction;
    };
    const Vec3 unit(1, 0, 0);
    // The signed square is dot x |dot|, and the direction divides it by the squared ground length:
    // (1, 0, 1) gives 1 / 2. A vector with no ground length yields 0.
    const Case cases[] = {
        {Vec3(2, 7, 0), 4, 1},                               // along
        {Vec3(-2, 0, 0), -4, -1},                            // against
        {Vec3(0, 0, 3), 0, 0},                               // across
        {Vec3(1, 0, 1), 1, 0.5F},                            // 45 degrees: cos^2
        {Vec3(-1, 0, 1), -1, -0.5F}, {Vec3(0, 3, 0), 0, 0},  // no ground part: no direction
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(VectorMath::SignedSqrDotXZ(unit, c.v), c.signed_sqr) << c.v.x << c.v.z;
        EXPECT_FLOAT_EQ(VectorMath::DirectionTestXZ(unit, c.v), c.direction) << c.v.x << c.v.z;
    }
}

}  // namespace
