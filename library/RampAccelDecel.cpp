/*
 * Steps a value with CRampGeneric::StepToward, timed by a stopwatch that each update reads and
 * then restarts.
 */
#include "library/RampAccelDecel.h"

#include "library/RampGeneric.h"

void CRampAccelDecel::Start(float current_val) {
    CurrentVal = current_val;
    Timer.Tick();
}

void CRampAccelDecel::SetTargetVal(float target_val) {
    TargetVal = target_val;
    RampRate = TargetVal <= CurrentVal ? RampRateDecel : RampRateAccel;
}

float CRampAccelDecel::Update() {
    // Chosen again on each update, so a value or target changed since SetTargetVal still gets the
    // matching rate.
    RampRate = CurrentVal < TargetVal ? RampRateAccel : RampRateDecel;
    CurrentVal = CRampGeneric::StepToward(CurrentVal, TargetVal, RampRate, Timer.Tock());
    Timer.Tick();
    return CurrentVal;
}

void CRampAccelDecel::Reset() {
    CurrentVal = 0.0F;
    TargetVal = 0.0F;
    Timer.Tick();
}
