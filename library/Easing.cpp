/*
 * Evaluates each curve as a plain sum of powers of t. No formula has a constant term, which gives
 * 0 at 0, and its coefficients add up to 1, which gives 1 at 1; an edited coefficient must keep
 * that sum.
 */
#include "library/Easing.h"

// Terms are written and summed as in the formulas, so that results are the same on every build.

namespace {
// Each power is built from the one before, and members are initialised in declaration order, so t2
// to t5 must stay declared in this order.
struct Powers {
    float t, t2, t3, t4, t5;
    explicit Powers(float x) : t(x), t2(x * x), t3(t2 * x), t4(t3 * x), t5(t4 * x) {}
};
}  // namespace

float Easing::InOutCubic(float t) {
    const Powers p(t);
    return 3.0F * p.t2 - 2.0F * p.t3;
}

float Easing::InOutQuintic(float t) {
    const Powers p(t);
    return 10.0F * p.t3 - 15.0F * p.t4 + 6.0F * p.t5;
}

float Easing::InQuadratic(float t) {
    return t * t;
}

float Easing::InCubic(float t) {
    return t * t * t;
}

float Easing::InQuartic(float t) {
    const Powers p(t);
    return p.t4;
}

float Easing::InQuintic(float t) {
    const Powers p(t);
    return p.t5;
}

float Easing::OutCubicSmall(float t) {
    const Powers p(t);
    return 1.75F * p.t - 2.5F * p.t3 + 3.0F * p.t4 - 1.25F * p.t5;
}

// 1 - (1 - t)³ multiplied out: `InCubic` mirrored in both axes.
float Easing::OutCubic(float t) {
    const Powers p(t);
    return 3.0F * p.t - 3.0F * p.t2 + p.t3;
}

float Easing::OutQuartic(float t) {
    const Powers p(t);
    return 4.0F * p.t - 6.0F * p.t2 + 4.0F * p.t3 - p.t4;
}

float Easing::OutQuintic(float t) {
    const Powers p(t);
    return 5.0F * p.t - 10.0F * p.t2 + 10.0F * p.t3 - 5.0F * p.t4 + p.t5;
}

float Easing::OutInCubic(float t) {
    const Powers p(t);
    return 3.0F * p.t - 6.0F * p.t2 + 4.0F * p.t3;
}

// Not monotonic: it rises to about 0.556 at t = 1/3, falls to about 0.444 at 2/3, then rises to 1.
float Easing::OutInQuartic(float t) {
    const Powers p(t);
    return 4.0F * p.t - 9.0F * p.t2 + 6.0F * p.t3;
}

float Easing::BackInCubic(float t) {
    const Powers p(t);
    return 4.0F * p.t3 - 3.0F * p.t2;
}

float Easing::BackInQuartic(float t) {
    const Powers p(t);
    return 2.0F * p.t4 + 2.0F * p.t3 - 3.0F * p.t2;
}

// Peaks at t = 0.5 and comes back to 1 with zero slope.
float Easing::BackOutCubic(float t) {
    const Powers p(t);
    return 6.0F * p.t - 9.0F * p.t2 + 4.0F * p.t3;
}

float Easing::BackOutQuartic(float t) {
    const Powers p(t);
    return 8.0F * p.t - 15.0F * p.t2 + 10.0F * p.t3 - 2.0F * p.t4;
}

float Easing::ElasticOutSmall(float t) {
    const Powers p(t);
    return 15.0F * p.t - 67.0F * p.t2 + 126.0F * p.t3 - 106.0F * p.t4 + 33.0F * p.t5;
}

float Easing::ElasticOutBig(float t) {
    const Powers p(t);
    return 20.0F * p.t - 100.0F * p.t2 + 200.0F * p.t3 - 175.0F * p.t4 + 56.0F * p.t5;
}

// Equals 1 - `ElasticOutSmall`(1 - t): at 0.5, 1 - 0.90625 = 0.09375. Change both together to keep
// them mirrored.
float Easing::ElasticInSmall(float t) {
    const Powers p(t);
    return -5.0F * p.t2 + 32.0F * p.t3 - 59.0F * p.t4 + 33.0F * p.t5;
}

float Easing::ElasticInBig(float t) {
    const Powers p(t);
    return -10.0F * p.t2 + 60.0F * p.t3 - 105.0F * p.t4 + 56.0F * p.t5;
}
