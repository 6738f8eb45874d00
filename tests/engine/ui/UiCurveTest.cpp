// Keyframed float curves: key values, ease and straight segments, the ends, slopes.

#include <gtest/gtest.h>

#include "engine/ui/UiCurve.h"

using engine::UiCurve;
using engine::UiCurveKey;

namespace {

TEST(UiCurveTest, EaseInOutIsSmoothBetweenFlatKeys) {
    const UiCurve c = UiCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_EQ(c.Evaluate(0.0F), 0.0F);
    EXPECT_EQ(c.Evaluate(0.5F), 0.5F);
    EXPECT_EQ(c.Evaluate(0.25F), 0.15625F);  // 3t² − 2t³
    EXPECT_EQ(c.Evaluate(1.0F), 1.0F);
}

TEST(UiCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const UiCurve c = UiCurve::Linear(1, 10, 3, 20);
    EXPECT_EQ(c.Evaluate(-5.0F), 10.0F);
    EXPECT_EQ(c.Evaluate(2.0F), 15.0F);
    EXPECT_EQ(c.Evaluate(9.0F), 20.0F);
    EXPECT_EQ(UiCurve{}.Evaluate(0.5F), 0.0F);
    const UiCurve single{{UiCurveKey{.Time = 2, .Value = 7}}};
    EXPECT_EQ(single.Evaluate(0.0F), 7.0F);
}

TEST(UiCurveTest, SlopesShapeSegmentsAndKeysAreHitExactly) {
    // Leaving 0 steeply upward and arriving at 1 flat overshoots nothing but rises early.
    const UiCurve c{{UiCurveKey{.Time = 0, .Value = 0, .OutTangent = 3},
                     UiCurveKey{.Time = 0.5F, .Value = 1}, UiCurveKey{.Time = 1, .Value = 0}}};
    EXPECT_GT(c.Evaluate(0.1F), 0.2F);
    EXPECT_EQ(c.Evaluate(0.5F), 1.0F);
    EXPECT_EQ(c.Evaluate(0.75F), 0.5F);
}

}  // namespace
