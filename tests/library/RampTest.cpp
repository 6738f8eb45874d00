/*
 * Checks a ramp with two legs: Set takes a commanded value, a target and a rate, and Update runs
 * from the current value to the commanded one, then on to the target. A leg may pass its goal by
 * one step; the next Update sets the value to the goal and starts the second leg or ends the ramp.
 * The step is the rate times the frame's time.
 */
#include "library/Ramp.h"

#include <gtest/gtest.h>

#include <vector>

#include "library/Time.h"
#include "support/TestApp.h"

namespace {

class RampTest : public ::testing::Test {
protected:
    RampTest() : app_({.clock = {.fixed_step_sec = 1.0F / 16.0F}}) {
        CTime::GetInstance().Zeroize();
    }
    // Values returned by one update per frame.
    std::vector<float> Run(CRamp& ramp, int frames) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            app_.RunFrames(1);
            values.push_back(ramp.Update());
        }
        return values;
    }
    testing_support::TestApp app_;
};

TEST_F(RampTest, StartsIdleAtZero) {
    CRamp ramp;
    EXPECT_FALSE(ramp.En);
    EXPECT_EQ(Run(ramp, 1), std::vector<float>{0});
}

TEST_F(RampTest, RunsToTheCommandedValueThenToTheTarget) {
    CRamp ramp;
    ramp.Set(0.5F, 0.0F, 2.0F);  // rising 0.125 a frame to 0.5, then falling to 0
    EXPECT_EQ(ramp.Sign, 1);
    EXPECT_EQ(ramp.GetCommandedCurrent(), 0.5F);
    EXPECT_EQ(ramp.GetTargetVal(), 0);
    // Landing exactly on 0.5 still costs one more update to close the leg, so 0.5 appears twice.
    const std::vector<float> expected = {0.125F, 0.25F, 0.375F, 0.5F,
                                         0.5F,  // reached: second leg starts at the goal
                                         0.375F, 0.25F, 0.125F, 0.0F,
                                         0.0F,  // reached: finished
                                         0.0F};
    EXPECT_EQ(Run(ramp, 11), expected);
    EXPECT_FALSE(ramp.En);
    EXPECT_EQ(ramp.State, 0);
}

TEST_F(RampTest, PassesEachGoalByOneStepBeforeSettingIt) {
    CRamp ramp;
    // Must come before Set, which fixes the direction from the value it finds: 1.0 lies above 0.5,
    // so Sign is -1.
    ramp.SetCurrentVal(1.0F);
    ramp.Set(0.5F, 1.0F, 3.0F);  // 0.1875 a frame: down to 0.5, then up to 1
    EXPECT_EQ(ramp.Sign, -1);
    const std::vector<float> expected = {0.8125F, 0.625F,  0.4375F,           // past 0.5
                                         0.5F,    0.6875F, 0.875F,  1.0625F,  // past 1
                                         1.0F,    1.0F};
    EXPECT_EQ(Run(ramp, 9), expected);
    EXPECT_EQ(ramp.Get(), 1.0F);
}

TEST_F(RampTest, FollowsTheFrameTimeOfEachFrame) {
    CRamp ramp;
    ramp.Set(10.0F, 10.0F, 1.0F);
    // Half speed halves the step: 1 * 1/16 * 0.5 = 1/32.
    app_.Rt().GetClock().SetTimeScale(0.5F);
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 1.0F / 32.0F);
}

}  // namespace
