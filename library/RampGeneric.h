#pragma once
// A value that moves toward a target at a fixed rate per second of game time (`CTime`), in
// steps taken whenever `Update` is called. The time between updates comes from its own
// stopwatch, so the ramp may be updated at any interval.

#include "library/TickTock.h"

class CRampGeneric {
public:
    /// The value now.
    float CurrentVal = 0.0F;
    /// The value the ramp moves toward.
    float TargetVal = 0.0F;
    /// Units per second of game time (>= 0).
    float RampRate = 0.0F;
    /// While false `Update` leaves the value alone.
    bool Enabled = true;
    /// Measures the time between updates.
    CTickTock Timer;

    /// One step: `value` moved toward `target` by dt * rate, never past it. A value within
    /// 1e-5 of the target is left as it is. Shared with the other time-based ramps.
    static float StepToward(float value, float target, float rate, float dt);

    /// Sets the value and restarts the stopwatch, so the next update steps from now.
    void Start(float current_val);
    void SetTargetVal(float target_val) { TargetVal = target_val; }
    void SetRampRate(float ramp_rate) { RampRate = ramp_rate; }
    void SetEnabled(bool enabled) { Enabled = enabled; }
    bool GetEnabled() const { return Enabled; }
    /// Moves the value by the time since the previous update (or `Start`) and returns it.
    /// When disabled returns the value unchanged without restarting the stopwatch, so the
    /// first update after re-enabling steps over the whole disabled time.
    float Update();
    float GetCurrentVal() const { return CurrentVal; }
    void SetCurrentVal(float current_val) { CurrentVal = current_val; }
    float GetTargetVal() const { return TargetVal; }
    /// Value and target 0, stopwatch restarted.
    void Reset();
};
