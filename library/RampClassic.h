#pragma once
// A one-leg ramp from a set value to a target, stepped by the game time (`CTime`) since its
// previous update. It finishes on the update after the value has reached the target, so the
// value may pass the target by up to one step for one update.

#include "library/Ramp.h"

class CRampClassic : public CRamp {
public:
    /// `CTime` reading of the latest `Set`.
    float LastSetTime = 0.0F;
    /// `CTime` reading of the latest step; negative before the first `Set`.
    float LastUpdateTimeSec = -1.0F;
    /// Kept for compatibility; not used.
    float UpdateDiff = 0.04F;

    /// Sets the value to `cur_val` and starts ramping to `target_val` at `rate`. Setting again
    /// while ramping keeps the step timing, so a caller may re-target every frame.
    void Set(float cur_val, float target_val, float rate) override;
    /// One step by the time since the previous step; returns the new value, or the target once
    /// finished.
    float Update() override;
};
