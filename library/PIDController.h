#pragma once
// A discrete PID controller. The integral is the plain sum of the errors passed so far (not
// scaled by time), and the output uses the sum from before the current error is added.

class CPIDController {
public:
    /// Proportional gain.
    float Kp = 0.0F;
    /// Derivative gain, applied to the error change per second.
    float Kd = 0.0F;
    /// Integral gain, applied to the sum of the previous errors.
    float Ki = 0.0F;
    /// Sum of the errors passed since the last reset.
    float ErrInteg = 0.0F;
    /// The error of the previous `Compute`.
    float PrevErr = 0.0F;
    /// `Compute` calls since the last reset.
    int UpdateCount = 0;
    /// Set to make the next `Compute` reset first (a one-shot reset; cleared by it).
    bool ImmediateReset = false;

    /// Sets the gains (note the order: proportional, integral, derivative).
    void SetParams(float kp, float ki, float kd);
    /// Kp * err + Ki * (sum of previous errors) + Kd * (err - PrevErr) / delta_t_sec, then
    /// records err. The derivative term is 0 on the first call after a reset and when
    /// delta_t_sec <= 0 (a paused frame).
    float Compute(float err, float delta_t_sec);
    /// Zeroes the integral, the previous error and the count.
    void Reset();
};
