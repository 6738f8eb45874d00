// The easing curves: exact end points, the value at the middle, and the range over 0..1.

#include <gtest/gtest.h>

#include <algorithm>

#include "library/Easing.h"

namespace {

struct CurveCase {
    // Shown by SCOPED_TRACE, so a failure inside the shared loops tells which curve it belongs to.
    const char* name;
    float (*curve)(float);
    float at_half;
    float lowest;   // over 0..1
    float highest;  // over 0..1
};

// The values at the middle follow from the powers: InCubic gives 0.5³ = 0.125 and OutCubic gives 1
// − 0.5³ = 0.875. The Back and Elastic curves leave 0..1 on purpose. BackInCubic is lowest right
// at the middle (−0.25), while BackInQuartic dips a little further elsewhere (−0.393 against
// −0.375).
const CurveCase kCurves[] = {
    {"InOutCubic", Easing::InOutCubic, 0.5F, 0.0F, 1.0F},
    {"InOutQuintic", Easing::InOutQuintic, 0.5F, 0.0F, 1.0F},
    {"InQuadratic", Easing::InQuadratic, 0.25F, 0.0F, 1.0F},
    {"InCubic", Easing::InCubic, 0.125F, 0.0F, 1.0F},
    {"InQuartic", Easing::InQuartic, 0.0625F, 0.0F, 1.0F},
    {"InQuintic", Easing::InQuintic, 0.03125F, 0.0F, 1.0F},
    {"OutCubicSmall", Easing::OutCubicSmall, 0.7109375F, 0.0F, 1.0F},
    {"OutCubic", Easing::OutCubic, 0.875F, 0.0F, 1.0F},
    {"OutQuartic", Easing::OutQuartic, 0.9375F, 0.0F, 1.0F},
    {"OutQuintic", Easing::OutQuintic, 0.96875F, 0.0F, 1.0F},
    {"OutInCubic", Easing::OutInCubic, 0.5F, 0.0F, 1.0F},
    {"OutInQuartic", Easing::OutInQuartic, 0.5F, 0.0F, 1.0F},
    {"BackInCubic", Easing::BackInCubic, -0.25F, -0.25F, 1.0F},
    {"BackInQuartic", Easing::BackInQuartic, -0.375F, -0.393F, 1.0F},
    {"BackOutCubic", Easing::BackOutCubic, 1.25F, 0.0F, 1.25F},
    {"BackOutQuartic", Easing::BackOutQuartic, 1.375F, 0.0F, 1.393F},
    {"ElasticOutSmall", Easing::ElasticOutSmall, 0.90625F, 0.0F, 1.170F},
    {"ElasticOutBig", Easing::ElasticOutBig, 0.8125F, 0.0F, 1.355F},
    {"ElasticInSmall", Easing::ElasticInSmall, 0.09375F, -0.170F, 1.0F},
    {"ElasticInBig", Easing::ElasticInBig, 0.1875F, -0.355F, 1.0F},
};

TEST(EasingTest, EveryCurveIsExactlyZeroAtZeroAndOneAtOne) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The end points are compared without a tolerance, so a curve rewritten with terms that
        // only nearly cancel at 1 fails here.
        EXPECT_EQ(c.curve(0.0F), 0.0F);
        EXPECT_EQ(c.curve(1.0F), 1.0F);
        // Every term is a dyadic fraction at 0.5, so single precision gives the value exactly.
        EXPECT_EQ(c.curve(0.5F), c.at_half);
    }
}

TEST(EasingTest, RangeOverZeroToOneMatchesTheCurveShape) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Starting both bounds from the value at 0 puts that end point in the range; the loop then
        // samples in steps of 1/2000 up to and including 1.
        float lo = c.curve(0.0F);
        float hi = lo;
        for (int i = 1; i <= 2000; ++i) {
            const float v = c.curve(static_cast<float>(i) / 2000.0F);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The tolerance covers limits that the table gives to three decimals and peaks that fall
        // between two samples.
        EXPECT_NEAR(lo, c.lowest, 1e-3F);
        EXPECT_NEAR(hi, c.highest, 1e-3F);
    }
}

TEST(EasingTest, InputsOutsideZeroToOneAreNotClamped) {
    // Clamped inputs would give 1 and 0 here instead of 2² = 4 and (−1)³ = −1.
    EXPECT_EQ(Easing::InQuadratic(2.0F), 4.0F);
    EXPECT_EQ(Easing::InCubic(-1.0F), -1.0F);
    // 15·1.5 − 67·2.25 + 126·3.375 − 106·5.0625 + 33·7.59375
    EXPECT_NEAR(Easing::ElasticOutSmall(1.5F), 22.5F - 150.75F + 425.25F - 536.625F + 250.59375F,
                1e-3F);
}

TEST(EasingTest, CurvesFitTheEasingFunctionType) {
    // The assignment fails to compile if a curve's signature stops matching EasingFunction.
    const EasingFunction f = Easing::BackOutCubic;
    EXPECT_EQ(f(0.5F), 1.25F);
}

}  // namespace
