#pragma once
/// Small value helpers shared by the widgets.

namespace engine {

/// `value` limited to `lo`..`hi` (`lo` <= `hi`); NaN gives `lo`, so a widget never holds NaN.
inline float ClampUiValue(float value, float lo, float hi) {
    if (!(value > lo)) {
        return lo;
    }
    return value < hi ? value : hi;
}

}  // namespace engine
