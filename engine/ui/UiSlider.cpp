/*
 * Keeps a slider's value and mirrors it into the fill's right anchor. Reading clamps again,
 * because a loaded value or limits changed later do not pass through SetValue.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>

#include "engine/ui/UiValue.h"

namespace engine {

float UiSlider::Value() const {
    return ClampUiValue(value_, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
}

void UiSlider::SetValue(float value) {
    value_ = ClampUiValue(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    UpdateFill();
}

float UiSlider::NormalizedValue() const {
    const float range = MaxValue - MinValue;
    if (range == 0.0F) {
        return 0.0F;
    }
    // Reversed limits work because both signs flip: from 10 down to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return ClampUiValue((Value() - MinValue) / range, 0.0F, 1.0F);
}

void UiSlider::SetNormalizedValue(float normalized) {
    SetValue(MinValue + (MaxValue - MinValue) * ClampUiValue(normalized, 0.0F, 1.0F));
}

void UiSlider::UpdateFill() {
    if (UiRect* fill = Fill.Get()) {
        fill->AnchorUpperRight.x = NormalizedValue();
    }
}

}  // namespace engine
