/*
 * Checks the response of a second-order system to a step input, given its natural frequency and
 * damping ratio. Below a ratio of 1 the response swings past the input and settles; from 1 upwards
 * it creeps up without passing it. Results are compared with closed formulas, with bounds along
 * the curve, and with each other on both sides of 1.
 */
#include "library/SecondOrderSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SecondOrderSystemTest, UnderdampedResponseOvershootsAndSettles) {
    const CSecondOrderSystem sys(2.0F, 0.5F);
    EXPECT_NEAR(sys.Beta, std::sqrt(0.75F), 1e-6F);
    EXPECT_NEAR(sys.Teta, std::acos(0.5F), 1e-6F);
    // At time 0 the terms cancel: sin(acos(0.5)) / Beta = 1, and 1 - 1 = 0.
    EXPECT_NEAR(sys.GetStepResponse(1.0F, 0.0F), 0.0F, 1e-6F);
    EXPECT_NEAR(sys.GetStepResponse(1.0F, 1.0F), 0.8494256F, 1e-5F);
    // Peak at pi / (wn * beta): 1 + e^(-zeta * pi / beta).
    EXPECT_NEAR(sys.GetStepResponse(3.0F, 1.8137994F), 3.0F * 1.1630335F, 1e-4F);
    // The swing has shrunk by e^(-0.5 * 2 * 20), which leaves the input of 3.
    EXPECT_NEAR(sys.GetStepResponse(3.0F, 20.0F), 3.0F, 1e-4F);
}

TEST(SecondOrderSystemTest, DampingOfOneAndAboveGivesAFiniteCreepingResponse) {
    for (float damping : {1.0F, 1.5F, 3.0F}) {
        const CSecondOrderSystem sys(2.0F, damping);
        EXPECT_EQ(sys.Beta, 0.0F) << damping;
        EXPECT_EQ(sys.Teta, 0.0F) << damping;
        EXPECT_NEAR(sys.GetStepResponse(2.0F, 0.0F), 0.0F, 1e-6F) << damping;
        float prev = 0.0F;
        // Runs to 30 s because heavy damping is slow: at a ratio of 3 the slower term decays as
        // e^(-0.34 t), about 3e-5 at the end.
        for (float t = 0.1F; t < 30.0F; t += 0.1F) {
            const float y = sys.GetStepResponse(2.0F, t);
            ASSERT_TRUE(std::isfinite(y)) << damping << " at " << t;
            EXPECT_GE(y, prev - 1e-6F) << damping << " at " << t;  // no overshoot
            EXPECT_LE(y, 2.0F + 1e-5F) << damping << " at " << t;
            prev = y;
        }
        EXPECT_NEAR(prev, 2.0F, 1e-3F) << damping;
    }
}

TEST(SecondOrderSystemTest, ResponseIsContinuousAcrossCriticalDamping) {
    const CSecondOrderSystem below(2.0F, 0.9999F);
    const CSecondOrderSystem at(2.0F, 1.0F);
    const CSecondOrderSystem above(2.0F, 1.0001F);
    for (float t : {0.2F, 0.7F, 1.5F, 4.0F}) {
        EXPECT_NEAR(below.GetStepResponse(1.0F, t), at.GetStepResponse(1.0F, t), 1e-3F) << t;
        EXPECT_NEAR(above.GetStepResponse(1.0F, t), at.GetStepResponse(1.0F, t), 1e-3F) << t;
    }
    // Critical damping: 1 - e^(-wn t) (1 + wn t).
    EXPECT_NEAR(at.GetStepResponse(1.0F, 0.5F), 1.0F - std::exp(-1.0F) * 2.0F, 1e-6F);
}

}  // namespace
