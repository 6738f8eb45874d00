#pragma once
/// Shakes a virtual camera while enabled (see `VirtualCamera.h`).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraNoise : public Component {
    SCENE_COMPONENT(CameraNoise)
public:
    float AmplitudeGain = 0.0F;
    float FrequencyGain = 0.0F;
    static void Bind(auto& b) {
        b.Field("AmplitudeGain", &CameraNoise::AmplitudeGain)
            .Field("FrequencyGain", &CameraNoise::FrequencyGain);
    }
    /// The shake offset at `game_time` (zero while disabled).
    Vec3 Offset(float game_time) const;
};

}  // namespace engine
