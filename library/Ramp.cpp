/*
 * Set arms the first leg and Update walks both, testing the value from before the step, so the
 * update that finds a goal reached sets the value to it instead of moving on.
 */
#include "library/Ramp.h"

#include "library/Time.h"

void CRamp::Set(float cur_val, float target_val, float rate) {
    CommandedCurrent = cur_val;
    TargetVal = target_val;
    RateOfRamp = rate;
    State = 0;
    En = true;
    Sign = CurrentVal < cur_val ? 1.0F : -1.0F;
}

float CRamp::Update() {
    if (!En) {
        return TargetVal;
    }
    float next = CurrentVal + CTime::GetInstance().GetDeltaTime() * RateOfRamp * Sign;
    if (State == 0) {
        if (Reached(CurrentVal, CommandedCurrent)) {
            State = 1;
            // The second leg may run the other way: from 5 to a target of 2, Sign becomes -1.
            Sign = CommandedCurrent < TargetVal ? 1.0F : -1.0F;
            next = CommandedCurrent;
        }
    } else if (Reached(CurrentVal, TargetVal)) {
        State = 0;
        En = false;
        next = TargetVal;
    }
    CurrentVal = next;
    return CurrentVal;
}

bool CRamp::Reached(float value, float goal) const {
    return Sign > 0.0F ? value >= goal : value <= goal;
}
