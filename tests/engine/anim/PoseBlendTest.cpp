// Pose blending: channels a layer does not own stay untouched, and the spin of a somersault
// blends the short way round.

#include <gtest/gtest.h>

#include "engine/anim/PoseBlend.h"

namespace {

TEST(PoseBlendTest, SpinTakesTheShorterWayRound) {
    struct Case {
        float from;
        float to;
        float t;
        float want;
    };
    const Case kCases[] = {
        {350.0F, 0.0F, 0.5F, 355.0F},  // forward through 360, not back through 180
        {10.0F, 350.0F, 0.5F, 0.0F},   // back through 0
        {90.0F, 270.0F, 0.5F, 180.0F},
        {300.0F, 0.0F, 1.0F, 0.0F},  // a finished blend shows the target exactly
        {300.0F, 0.0F, 2.0F, 0.0F},  // t is clamped
    };
    for (const Case& c : kCases) {
        engine::FigurePose a;
        engine::FigurePose b;
        a.spin = c.from;
        b.spin = c.to;
        EXPECT_FLOAT_EQ(engine::BlendPoses(a, b, c.t).spin, c.want) << c.from << " -> " << c.to;
    }
}

TEST(PoseBlendTest, OnlyTheGivenChannelsMove) {
    engine::FigurePose a;
    engine::FigurePose b;
    b.arm_left_raise = 170.0F;
    b.arm_right_swing = 40.0F;
    b.leg_left_swing = 30.0F;
    b.body_lean = 10.0F;
    b.bounce = 1.0F;
    const engine::FigurePose arms = engine::BlendPoses(a, b, 0.5F, engine::kChannelArms);
    EXPECT_FLOAT_EQ(arms.arm_left_raise, 90.0F);
    EXPECT_FLOAT_EQ(arms.arm_right_swing, 20.0F);
    EXPECT_EQ(arms.leg_left_swing, 0.0F);
    EXPECT_EQ(arms.body_lean, 0.0F);
    EXPECT_EQ(arms.bounce, 0.0F);
    const engine::FigurePose rest = engine::BlendPoses(
        a, b, 1.0F, engine::kChannelLegs | engine::kChannelBody | engine::kChannelRoot);
    EXPECT_EQ(rest.arm_left_raise, a.arm_left_raise);
    EXPECT_EQ(rest.leg_left_swing, 30.0F);
    EXPECT_EQ(rest.body_lean, 10.0F);
    EXPECT_EQ(rest.bounce, 1.0F);
}

}  // namespace
