/*
 * Checks a PID step through the value Compute returns and the state it leaves behind. Each call
 * uses the error sum and the last error stored by earlier calls, then stores its own, so the calls
 * in a test depend on their order. A reset clears that history, and a zero time step drops the
 * derivative term.
 */
#include "library/PIDController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PIDControllerTest, TermsUseThePreviousIntegralAndTheErrorChangePerSecond) {
    CPIDController pid;
    pid.SetParams(2.0F, 0.5F, 0.1F);
    EXPECT_EQ(pid.Kp, 2.0F);
    EXPECT_EQ(pid.Ki, 0.5F);
    EXPECT_EQ(pid.Kd, 0.1F);
    struct Step {
        float err, dt, expected;
    };
    const Step steps[] = {
        {1, 0.5F, 2},        // first: no integral yet, no derivative
        {3, 0.5F, 6.9F},     // 6 + 0.5 * 1 + 0.1 * (3 - 1) / 0.5
        {-1, 0.25F, -1.6F},  // -2 + 0.5 * 4 + 0.1 * (-1 - 3) / 0.25
    };
    for (const Step& s : steps) {
        EXPECT_NEAR(pid.Compute(s.err, s.dt), s.expected, 1e-5F) << s.err;
    }
    // The error sum is not scaled by the time step: 1 + 3 - 1 = 3.
    EXPECT_EQ(pid.ErrInteg, 3);
    EXPECT_EQ(pid.PrevErr, -1);
    EXPECT_EQ(pid.UpdateCount, 3);
}

TEST(PIDControllerTest, FirstComputeAfterAResetHasNoDerivative) {
    for (bool immediate : {false, true}) {
        CPIDController pid;
        pid.SetParams(1.0F, 1.0F, 10.0F);
        // Leaves a sum of 6 and a last error of 1; with that history kept, the Compute(3) below
        // would give 3 + 6 + 10 * (3 - 1) / 0.1 = 209 instead of 3.
        pid.Compute(5, 0.1F);
        pid.Compute(1, 0.1F);
        if (immediate) {
            pid.ImmediateReset = true;  // taken by the next Compute
        } else {
            pid.Reset();
        }
        EXPECT_EQ(pid.Compute(3, 0.1F), 3) << immediate;  // no integral, no derivative
        EXPECT_FALSE(pid.ImmediateReset);
        EXPECT_EQ(pid.UpdateCount, 1);
        // The reset was one-shot: the next call has all three terms.
        EXPECT_NEAR(pid.Compute(4, 0.1F), 4 + 3 + 10 * (4 - 3) / 0.1F, 1e-3F) << immediate;
    }
}

TEST(PIDControllerTest, ZeroTimeStepGivesNoDerivativeInsteadOfInfinity) {
    CPIDController pid;
    pid.SetParams(1.0F, 0.0F, 1.0F);
    pid.Compute(0, 0.02F);
    const float out = pid.Compute(2, 0.0F);
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_EQ(out, 2);
}

}  // namespace
