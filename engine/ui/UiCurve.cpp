/*
 * Builds two-key curves and evaluates keyed ones by blending the values and slopes of the two keys
 * around a time.
 */
#include "engine/ui/UiCurve.h"

#include <algorithm>

namespace engine {

UiCurve UiCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // The tangents keep their default of 0, which makes both ends flat.
    return UiCurve{{UiCurveKey{.Time = t0, .Value = v0}, UiCurveKey{.Time = t1, .Value = v1}}};
}

UiCurve UiCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get a slope of 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0F;
    return UiCurve{{UiCurveKey{t0, v0, slope, slope}, UiCurveKey{t1, v1, slope, slope}}};
}

float UiCurve::Evaluate(float time) const {
    if (Keys.empty()) {
        return 0.0F;
    }
    // The negated test also sends a NaN time to the first key.
    if (!(time > Keys.front().Time)) {
        return Keys.front().Value;
    }
    if (time >= Keys.back().Time) {
        return Keys.back().Value;
    }
    // The first key later than `time`; the one before it starts the segment.
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const UiCurveKey& k) { return t < k.Time; });
    const UiCurveKey& a = *(next - 1);
    const UiCurveKey& b = *next;
    const float dt = b.Time - a.Time;
    const float s = (time - a.Time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // Slopes are per time unit while s runs from 0 to 1, so they are scaled by dt; without that,
    // the shape would change with the segment's length.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace engine
