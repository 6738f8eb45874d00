#include "library/RampGeneric.h"

#include <gtest/gtest.h>

#include "library/Time.h"
#include "support/TestApp.h"

namespace {

// 1/16 s frames are exact in binary, so times and ramp values compare exactly.
class RampGenericTest : public ::testing::Test {
protected:
    RampGenericTest() : app_({.clock = {.fixed_step_sec = 1.0F / 16.0F}}) {
        CTime::GetInstance().Zeroize();
    }
    testing_support::TestApp app_;
};

TEST_F(RampGenericTest, ReachesTheTargetExactlyAndStays) {
    struct Case {
        float start, target, rate;
        int frames_to_target;
        float value_one_frame_before;
    };
    const Case cases[] = {
        {0, 1, 2, 8, 0.875F},    // lands on 1 at 0.5 s
        {0, 1, 3, 6, 0.9375F},   // would pass 1 at 0.375 s: set to 1
        {1, 0, 3, 6, 0.0625F},   // falling
        {-2, -1, 4, 4, -1.25F},  // negative values
    };
    for (const Case& c : cases) {
        CRampGeneric ramp;
        ramp.Start(c.start);
        ramp.SetTargetVal(c.target);
        ramp.SetRampRate(c.rate);
        for (int frame = 1; frame < c.frames_to_target; ++frame) {
            app_.RunFrames(1);
            ramp.Update();
        }
        EXPECT_EQ(ramp.GetCurrentVal(), c.value_one_frame_before) << c.start << "->" << c.target;
        app_.RunFrames(1);
        EXPECT_EQ(ramp.Update(), c.target) << c.start << "->" << c.target;
        app_.RunFrames(5);
        EXPECT_EQ(ramp.Update(), c.target) << c.start << "->" << c.target;
    }
}

TEST_F(RampGenericTest, StepsByTheTimeSinceTheLastUpdate) {
    CRampGeneric ramp;
    ramp.Start(0);
    ramp.SetTargetVal(10);
    ramp.SetRampRate(1);
    app_.RunFrames(4);  // 0.25 s without updates
    EXPECT_EQ(ramp.Update(), 0.25F);
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 0.3125F);
    // Start restarts the timing: the wait before it does not count.
    app_.RunFrames(8);
    ramp.Start(5);
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 5.0625F);
}

TEST_F(RampGenericTest, DisabledHoldsTheValueAndKeepsCountingTime) {
    CRampGeneric ramp;
    ramp.Start(0);
    ramp.SetTargetVal(10);
    ramp.SetRampRate(1);
    ramp.SetEnabled(false);
    EXPECT_FALSE(ramp.GetEnabled());
    app_.RunFrames(8);
    EXPECT_EQ(ramp.Update(), 0);
    // The timer was not restarted while disabled, so the first step covers all of it.
    ramp.SetEnabled(true);
    EXPECT_EQ(ramp.Update(), 0.5F);
}

TEST_F(RampGenericTest, ValuesWithinTheToleranceAreNotMoved) {
    CRampGeneric ramp;
    ramp.Start(0.999995F);
    ramp.SetTargetVal(1);
    ramp.SetRampRate(100);
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 0.999995F);
}

TEST_F(RampGenericTest, ResetZeroesValueAndTarget) {
    CRampGeneric ramp;
    ramp.Start(3);
    ramp.SetTargetVal(7);
    ramp.SetRampRate(1);
    app_.RunFrames(4);
    ramp.Reset();
    EXPECT_EQ(ramp.GetCurrentVal(), 0);
    EXPECT_EQ(ramp.GetTargetVal(), 0);
    ramp.SetTargetVal(1);
    app_.RunFrames(1);
    EXPECT_EQ(ramp.Update(), 0.0625F);  // timed from the reset
    ramp.SetCurrentVal(0.5F);
    EXPECT_EQ(ramp.GetCurrentVal(), 0.5F);
}

}  // namespace
