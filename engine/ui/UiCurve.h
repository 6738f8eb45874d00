#pragma once
/// A keyframed curve of one float over time: cubic Hermite segments between keys, each key with
/// its own incoming and outgoing slope. Settings data (a bound record), so scene files can give
/// one: { "Keys": [ { "Time": 0, "Value": 0 }, { "Time": 1, "Value": 1 } ] }.

#include <string_view>
#include <vector>

namespace engine {

/// One key: a value at a time and the slopes (value per time unit) on either side of it.
struct UiCurveKey {
    static constexpr std::string_view kRecordName = "UiCurveKey";
    float Time = 0.0F;
    float Value = 0.0F;
    /// Slope of the segment arriving at this key.
    float InTangent = 0.0F;
    /// Slope of the segment leaving this key.
    float OutTangent = 0.0F;
    static void Bind(auto& b) {
        b.Field("Time", &UiCurveKey::Time)
            .Field("Value", &UiCurveKey::Value)
            .Field("InTangent", &UiCurveKey::InTangent)
            .Field("OutTangent", &UiCurveKey::OutTangent);
    }
};

struct UiCurve {
    static constexpr std::string_view kRecordName = "UiCurve";
    /// Keys in ascending time order.
    std::vector<UiCurveKey> Keys;
    static void Bind(auto& b) { b.Field("Keys", &UiCurve::Keys); }

    /// Two keys with flat slopes: an ease in and out from (t0, v0) to (t1, v1).
    static UiCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Two keys joined by a straight line.
    static UiCurve Linear(float t0, float v0, float t1, float v1);

    /// The value at `time`. Before the first key the first key's value, after the last the last
    /// key's value; exactly a key's value at its time. 0 without keys.
    float Evaluate(float time) const;
};

}  // namespace engine
