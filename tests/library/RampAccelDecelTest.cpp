/*
 * Checks a ramp that climbs at one rate and falls at another. SetTargetVal picks the rate from the
 * side the target lies on; Update picks again for its own step and moves by that rate times the
 * time since the last Update. Both rates are therefore set before the target.
 */
#include "library/RampAccelDecel.h"

#include <gtest/gtest.h>

#include "library/Time.h"
#include "support/TestApp.h"

namespace {

class RampAccelDecelTest : public ::testing::Test {
protected:
    // Steps of 1/16 s are exact in binary, so EXPECT_EQ can compare the ramp values.
    RampAccelDecelTest() : app_({.clock = {.fixed_step_sec = 1.0F / 16.0F}}) {
        CTime::GetInstance().Zeroize();
    }
    testing_support::TestApp app_;
};

TEST_F(RampAccelDecelTest, RisesAtTheAccelerationRateAndFallsAtTheDeceleration) {
    CRampAccelDecel ramp;
    ramp.SetRampRateAccel(4);
    ramp.SetRampRateDecel(1);
    ramp.Start(0);
    ramp.SetTargetVal(1);
    EXPECT_EQ(ramp.RampRate, 4);
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 0.25F);
    app_.RunFrames(3);
    EXPECT_EQ(ramp.Update(), 1);  // 0.25 + 0.75
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 1);

    ramp.SetTargetVal(0);
    EXPECT_EQ(ramp.RampRate, 1);
    // Two frames covered by one update: 1 - 1 * 2 / 16 = 0.875.
    app_.RunFrames(2);
    EXPECT_EQ(ramp.Update(), 0.875F);
    EXPECT_EQ(ramp.GetTargetVal(), 0);
}

TEST_F(RampAccelDecelTest, RateFollowsTheDirectionOfEachStep) {
    CRampAccelDecel ramp;
    ramp.SetRampRateAccel(2);
    ramp.SetRampRateDecel(1);
    ramp.Start(1);
    ramp.SetTargetVal(1);  // not above the value: the deceleration rate
    EXPECT_EQ(ramp.RampRate, 1);
    // The target moved below the value without a new SetTargetVal: the step picks decel.
    ramp.TargetVal = 0;
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 0.9375F);
    ramp.TargetVal = 2;
    app_.RunFrames(1);
    // Now rising, at the acceleration rate: 0.9375 + 2 / 16 = 1.0625.
    EXPECT_EQ(ramp.Update(), 1.0625F);
    EXPECT_EQ(ramp.RampRate, 2);

    ramp.Reset();
    EXPECT_EQ(ramp.GetCurrentVal(), 0);
    EXPECT_EQ(ramp.GetTargetVal(), 0);
}

}  // namespace
