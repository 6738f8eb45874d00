#pragma once
// A two-leg ramp stepped once per frame by the frame time (`CTime`): first from the present
// value to a commanded value, then on to the target, at one rate. Each leg ends on the update
// after the value has reached its goal, so the value may pass a goal by up to one step for one
// frame before it is set to the goal.

class CRamp {
public:
    virtual ~CRamp() = default;

    /// The end of the second leg.
    float TargetVal = 0.0F;
    /// Units per second of game time (>= 0).
    float RateOfRamp = 0.0F;
    /// The value now.
    float CurrentVal = 0.0F;
    /// The end of the first leg.
    float CommandedCurrent = 0.0F;
    /// True while ramping.
    bool En = false;
    /// +1 while rising, -1 while falling.
    float Sign = 0.0F;
    /// 0 on the first leg, 1 on the second.
    int State = 0;

    /// Starts ramping from the present value to `cur_val`, then to `target_val`, at `rate`.
    virtual void Set(float cur_val, float target_val, float rate);
    /// One step by the frame time; returns the new value, or the target once finished.
    virtual float Update();
    void SetCurrentVal(float current_val) { CurrentVal = current_val; }
    float Get() const { return CurrentVal; }
    float GetTargetVal() const { return TargetVal; }
    float GetCommandedCurrent() const { return CommandedCurrent; }

protected:
    /// True when `value` has reached `goal` coming from the side given by `Sign`.
    bool Reached(float value, float goal) const;
};
