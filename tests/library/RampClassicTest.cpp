/*
 * Checks a single-leg ramp: Set gives the start value, the target and the rate, and Update moves
 * from the start towards the target. A step may pass the target; the following Update puts the
 * value on it and the ramp ends. Timing matters most: a finished ramp that is set again counts
 * from that moment, while one still running keeps its clock.
 */
#include "library/RampClassic.h"

#include <gtest/gtest.h>

#include <vector>

#include "library/Time.h"
#include "support/TestApp.h"

namespace {

class RampClassicTest : public ::testing::Test {
protected:
    RampClassicTest() : app_({.clock = {.fixed_step_sec = 1.0F / 16.0F}}) {
        CTime::GetInstance().Zeroize();
    }
    std::vector<float> Run(CRamp& ramp, int frames) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            // The frame comes first, so each Update has 1/16 s to cover.
            app_.RunFrames(1);
            values.push_back(ramp.Update());
        }
        return values;
    }
    testing_support::TestApp app_;
};

TEST_F(RampClassicTest, RampsFromTheSetValueAndFinishesOnTheTarget) {
    CRampClassic ramp;
    EXPECT_EQ(ramp.LastUpdateTimeSec, -1.0F);
    EXPECT_EQ(ramp.UpdateDiff, 0.04F);
    app_.RunFrames(2);
    ramp.Set(2.0F, 2.5F, 3.0F);
    EXPECT_EQ(ramp.LastSetTime, 0.125F);
    EXPECT_EQ(ramp.Get(), 2.0F);
    // 0.1875 a frame; it passes 2.5 by one step, then settles on it.
    const std::vector<float> expected = {2.1875F, 2.375F, 2.5625F, 2.5F, 2.5F};
    EXPECT_EQ(Run(ramp, 5), expected);
    EXPECT_FALSE(ramp.En);
}

TEST_F(RampClassicTest, WorksThroughTheBaseInterface) {
    CRampClassic classic;
    CRamp& ramp = classic;
    // The base ramp would climb from 0 to 1 first with these arguments; the override takes 1 as
    // the start.
    ramp.Set(1.0F, 0.0F, 4.0F);  // the classic form: starts at 1, one leg down
    EXPECT_EQ(Run(ramp, 5), (std::vector<float>{0.75F, 0.5F, 0.25F, 0.0F, 0.0F}));
}

TEST_F(RampClassicTest, SettingAFinishedRampAgainStepsFromNow) {
    CRampClassic ramp;
    ramp.Set(0.0F, 0.25F, 2.0F);
    Run(ramp, 4);
    ASSERT_FALSE(ramp.En);
    app_.RunFrames(80);  // idle for 5 s
    ramp.Set(0.0F, 1.0F, 2.0F);
    // Not 0 + 5 s * 2 in one step.
    EXPECT_EQ(Run(ramp, 1), std::vector<float>{0.125F});
}

TEST_F(RampClassicTest, SettingEveryFrameBeforeTheUpdateStillMoves) {
    CRampClassic ramp;
    std::vector<float> values;
    for (int i = 0; i < 4; ++i) {
        app_.RunFrames(1);
        // Set and Update share a frame: if Set restarted the clock of a running ramp, no time
        // would pass and the value would stay at 0.
        ramp.Set(ramp.Get(), 1.0F, 2.0F);
        values.push_back(ramp.Update());
    }
    EXPECT_EQ(values, (std::vector<float>{0.0F, 0.125F, 0.25F, 0.375F}));
}

}  // namespace
