/*
 * Checks how the clock turns frame lengths into game time, real time and whole physics steps. Each
 * test begins a frame with a chosen length, then drains the steps that frame made due and counts
 * them.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace {

int StepsDue(engine::Clock& c) {
    int n = 0;
    // Each successful call uses up one step, so counting also empties the clock for this frame.
    while (c.ConsumePhysicsStep()) {
        ++n;
    }
    return n;
}

TEST(ClockTest, FixedFramesGiveOnePhysicsStepEach) {
    engine::Clock c;
    for (int i = 0; i < 50; ++i) {
        c.BeginFrame(c.FixedStep());
        EXPECT_EQ(StepsDue(c), 1) << "frame " << c.FrameCount();
    }
    EXPECT_EQ(c.FrameCount(), 50);
    EXPECT_NEAR(c.GameTime(), 1.0, 1e-6);  // the step is a float
    EXPECT_NEAR(c.RealTime(), 1.0, 1e-6);
}

TEST(ClockTest, TimeScaleScalesGameTimeAndPhysicsOnly) {
    engine::Clock c;
    c.SetTimeScale(0.5F);
    c.BeginFrame(0.02);
    EXPECT_FLOAT_EQ(c.DeltaTime(), 0.01F);
    EXPECT_FLOAT_EQ(c.UnscaledDeltaTime(), 0.02F);
    EXPECT_EQ(StepsDue(c), 0);  // half a step accumulated
    c.BeginFrame(0.02);
    EXPECT_EQ(StepsDue(c), 1);

    c.SetTimeScale(0.0F);
    c.BeginFrame(0.02);
    EXPECT_FLOAT_EQ(c.DeltaTime(), 0.0F);
    EXPECT_EQ(StepsDue(c), 0);
    // Game time gained 0.01 + 0.01 + 0, real time 3 × 0.02.
    EXPECT_NEAR(c.GameTime(), 0.02, 1e-9);
    EXPECT_NEAR(c.RealTime(), 0.06, 1e-9);

    c.SetTimeScale(-3.0F);
    EXPECT_EQ(c.TimeScale(), 0.0F);
}

TEST(ClockTest, LongFramesAreClampedAndStepsLimited) {
    engine::Clock c(engine::ClockSettings{
        .fixed_step_sec = 0.01F, .max_frame_delta_sec = 0.5F, .max_physics_steps_per_frame = 8});
    c.BeginFrame(10.0);  // a stall
    EXPECT_FLOAT_EQ(c.UnscaledDeltaTime(), 0.5F);
    // The clamped 0.5 s holds about 50 steps of 0.01 s, but only 8 may run.
    EXPECT_EQ(StepsDue(c), 8);
    // The backlog beyond the limit is dropped, not carried into later frames.
    c.BeginFrame(0.01);
    EXPECT_EQ(StepsDue(c), 1);
    c.BeginFrame(-1.0);
    EXPECT_EQ(c.UnscaledDeltaTime(), 0.0F);
}

}  // namespace
