#pragma once
// A ramp like `CRampGeneric` with one rate for rising and another for falling: `RampRateAccel`
// while the value is below the target, `RampRateDecel` otherwise.

#include "library/TickTock.h"

class CRampAccelDecel {
public:
    /// The value now.
    float CurrentVal = 0.0F;
    /// The value the ramp moves toward.
    float TargetVal = 0.0F;
    /// The rate of the latest step or target choice, units per second.
    float RampRate = 0.0F;
    /// Rate while rising, units per second of game time (>= 0).
    float RampRateAccel = 0.0F;
    /// Rate while falling, units per second of game time (>= 0).
    float RampRateDecel = 0.0F;
    /// Measures the time between updates.
    CTickTock Timer;

    /// Sets the value and restarts the stopwatch.
    void Start(float current_val);
    /// Sets the target and selects `RampRateDecel` when it is not above the value, else
    /// `RampRateAccel`.
    void SetTargetVal(float target_val);
    void SetRampRateAccel(float rate) { RampRateAccel = rate; }
    void SetRampRateDecel(float rate) { RampRateDecel = rate; }
    /// Moves the value by the time since the previous update (or `Start`) at the rate for its
    /// direction, never past the target, and returns it.
    float Update();
    float GetCurrentVal() const { return CurrentVal; }
    float GetTargetVal() const { return TargetVal; }
    /// Value and target 0, stopwatch restarted.
    void Reset();
};
