#pragma once
/// A slider: a value between `MinValue` and `MaxValue`, shown by a fill element whose right
/// anchor follows the value (0 at the left end of the slider's track, 1 at the right).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiSlider : public Component {
    SCENE_COMPONENT(UiSlider)
public:
    /// The value at the left end.
    float MinValue = 0.0F;
    /// The value at the right end.
    float MaxValue = 1.0F;
    /// The fill element (usually a child stretched over the track with `AnchorLowerLeft` (0, 0) and
    /// `AnchorUpperRight` (1, 1)); its `AnchorUpperRight.x` is set to the normalised value. May be
    /// none.
    Ref<UiRect> Fill;

    static void Bind(auto& b) {
        b.Field("MinValue", &UiSlider::MinValue)
            .Field("MaxValue", &UiSlider::MaxValue)
            .Field("Value", &UiSlider::value_)
            .Field("Fill", &UiSlider::Fill);
    }

    /// The value, clamped between `MinValue` and `MaxValue` (either may be the larger).
    float Value() const;
    /// Sets the value, clamped between `MinValue` and `MaxValue` (NaN gives the lower), and
    /// moves the fill.
    void SetValue(float value);
    /// (Value - MinValue) / (MaxValue - MinValue), 0..1; 0 when both limits are equal.
    float NormalizedValue() const;
    /// Sets the value from 0..1 of the range (clamped).
    void SetNormalizedValue(float normalized);

protected:
    /// Places the fill for the loaded value.
    void OnCreated() override { UpdateFill(); }

private:
    void UpdateFill();

    float value_ = 0.0F;  // as set or loaded; read through Value()
};

}  // namespace engine
