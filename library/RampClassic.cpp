#include "library/RampClassic.h"

#include "library/Time.h"

void CRampClassic::Set(float cur_val, float target_val, float rate) {
    const float now = CTime::GetInstance().GetTime();
    LastSetTime = now;
    // A ramp that is not running takes its first step from now; without this, a ramp set long
    // after it finished would jump by the whole idle time at once. A running ramp keeps its
    // step time so that setting it every frame before its update still moves it.
    if (LastUpdateTimeSec < 0.0F || !En) {
        LastUpdateTimeSec = now;
    }
    CurrentVal = cur_val;
    TargetVal = target_val;
    RateOfRamp = rate;
    En = true;
    Sign = CurrentVal < TargetVal ? 1.0F : -1.0F;
}

float CRampClassic::Update() {
    if (!En) {
        return TargetVal;
    }
    const float now = CTime::GetInstance().GetTime();
    float next = CurrentVal + (now - LastUpdateTimeSec) * RateOfRamp * Sign;
    if (Reached(CurrentVal, TargetVal)) {
        En = false;
        next = TargetVal;
    }
    LastUpdateTimeSec = now;
    CurrentVal = next;
    return CurrentVal;
}
