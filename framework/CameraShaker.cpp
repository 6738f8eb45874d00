/*
 * Runs a shake on a timer: Shake sets the values and enables the component, and each frame then
 * fades the noise gains until the time is up.
 */
#include "framework/CameraShaker.h"

#include "engine/camera/CameraNoise.h"
#include "engine/scene/SceneObject.h"

void CCameraShaker::OnCreated() {
    Noise = Object().GetComponentInChildren<engine::CameraNoise>(true);
}

void CCameraShaker::Shake(float amp, float freq, float duration_sec) {
    Timer.Tick();
    AmpGainInput = amp;
    FreqGainInput = freq;
    DurationSec = duration_sec;
    SetEnabled(true);
    if (engine::CameraNoise* noise = Noise.Get()) {
        noise->SetEnabled(true);
    }
}

void CCameraShaker::OnFrame() {
    const float t = Timer.Tock();
    engine::CameraNoise* noise = Noise.Get();
    // A shake without length ends at once (and would divide by zero below).
    if (t > DurationSec || DurationSec <= 0.0F) {
        SetEnabled(false);
        if (noise != nullptr) {
            noise->SetEnabled(false);
        }
        return;
    }
    if (noise != nullptr) {
        // k runs from 0 to 1 over the shake. With amp 10 and a duration of 0.5, t = 0.25 gives k =
        // 0.5 and an amplitude gain of 5.
        const float k = t / DurationSec;
        noise->AmplitudeGain = AmpGainInput + (0.0F - AmpGainInput) * k;
        noise->FrequencyGain = FreqGainInput + (0.0F - FreqGainInput) * k;
    }
}
