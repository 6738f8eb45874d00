#pragma once
// Shakes the level's follow camera: sits on the camera rig's virtual camera and drives the
// rig's noise component, fading its gains from the shake's values to zero over the shake.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "library/TickTock.h"

namespace engine {
class CameraNoise;
}

class CCameraShaker : public engine::Component {
    SCENE_COMPONENT(CCameraShaker)
public:
    /// Amplitude gain at the start of the running shake.
    float AmpGainInput = 0.0F;
    /// Frequency gain at the start of the running shake.
    float FreqGainInput = 0.0F;
    /// Length of the running shake, game seconds.
    float DurationSec = 0.0F;
    /// Started by each shake.
    CTickTock Timer;
    /// The rig's noise component: the first one on this object or below it, found on creation.
    engine::Ref<engine::CameraNoise> Noise;

    /// Starts a shake (replacing a running one): stores the three values, restarts `Timer` and
    /// enables this component and the noise. While enabled, each frame sets the noise's gains
    /// to lerp(amp, 0, t / duration) and lerp(freq, 0, t / duration), t being the time since
    /// the shake started; once t exceeds the duration the shaker and the noise are disabled.
    void Shake(float amp, float freq, float duration_sec);

protected:
    void OnCreated() override;
    void OnFrame() override;
};
