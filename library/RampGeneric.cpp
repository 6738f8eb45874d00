/*
 * Update feeds the stopwatch's elapsed time to StepToward, then restarts it so that no interval
 * counts twice.
 */
#include "library/RampGeneric.h"

#include <cmath>

float CRampGeneric::StepToward(float value, float target, float rate, float dt) {
    if (std::fabs(value - target) <= 1e-5F) {
        return value;
    }
    if (value < target) {
        const float next = value + dt * rate;
        // Clamped to the target: from 9 toward 10 at rate 4 over 0.5 s, next is 11 and 10 is
        // returned.
        return next > target ? target : next;
    }
    const float next = value - dt * rate;
    return next < target ? target : next;
}

void CRampGeneric::Start(float current_val) {
    CurrentVal = current_val;
    Timer.Tick();
}

float CRampGeneric::Update() {
    if (!Enabled) {
        return CurrentVal;
    }
    CurrentVal = StepToward(CurrentVal, TargetVal, RampRate, Timer.Tock());
    Timer.Tick();
    return CurrentVal;
}

void CRampGeneric::Reset() {
    CurrentVal = 0.0F;
    TargetVal = 0.0F;
    Timer.Tick();
}
