#pragma once
// Shakes a user-interface slider the more, the fuller it is: at value v it jumps to a random
// offset of up to (v × `ShakeXAmountPix`, v × `ShakeYAmountPix`) from its resting place,
// `MinShakeFreq` + (`MaxShakeFreq` − `MinShakeFreq`) × v times a second; an empty slider
// rests in place.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiSlider.h"
#include "library/TickTock.h"

class CFeverShaker : public engine::Component {
    SCENE_COMPONENT(CFeverShaker)
public:
    /// The slider on the same object (found before the first frame).
    engine::Ref<engine::UiSlider> m_Slider;
    /// Per-scene settings: largest offsets at a full slider, pixels.
    float ShakeXAmountPix = 10.0F;
    float ShakeYAmountPix = 5.0F;
    /// Per-scene settings: jumps per second at an empty and a full slider.
    float MinShakeFreq = 0.0F;
    float MaxShakeFreq = 20.0F;
    /// Times the wait between two jumps (created before the first frame).
    std::unique_ptr<CTickTock> Timer;
    /// 0 choose, 1 wait, 2 move.
    int ShakeState = 0;
    /// The slider's resting local position.
    engine::Vec3 LocalPos{0.0F};
    /// The current shake's jumps per second and largest offsets, pixels.
    float Freq = 0.0F;
    float ShakeX = 0.0F;
    float ShakeY = 0.0F;

    static void Bind(auto& b) {
        b.Field("ShakeXAmountPix", &CFeverShaker::ShakeXAmountPix)
            .Field("ShakeYAmountPix", &CFeverShaker::ShakeYAmountPix)
            .Field("MinShakeFreq", &CFeverShaker::MinShakeFreq)
            .Field("MaxShakeFreq", &CFeverShaker::MaxShakeFreq);
    }

    /// "state" of the debug dump: `state` and `freq`.
    void DumpState(nlohmann::json& out) const override;

protected:
    /// Timer, slider and resting place.
    void OnBeforeFirstFrame() override;
    /// One step of the shake.
    void OnFrame() override;
};
