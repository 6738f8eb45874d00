#pragma once
// The unit step response of a second-order system: a value that follows a step of `input`
// with the overshoot and settling of a spring and damper.

class CSecondOrderSystem {
public:
    /// Natural frequency, used directly as radians per second.
    float WnHz = 0.0F;
    /// Damping ratio: below 1 oscillates, 1 is critical, above 1 creeps without overshoot.
    float Damping = 0.0F;
    /// sqrt(1 - Damping^2); 0 when Damping is 1 or more in size.
    float Beta = 0.0F;
    /// acos(Damping); Damping is clamped to [-1, 1] first.
    float Teta = 0.0F;

    /// Takes the natural frequency (rad/s) and the damping ratio.
    CSecondOrderSystem(float wn, float damping);

    /// The response `elp_time_sec` seconds after a step to `input` (0 at time 0):
    /// (1 - (1 / Beta) * e^(-WnHz * Damping * t) * sin(Teta + WnHz * Beta * t)) * input for
    /// damping below 1, and the matching critically damped and overdamped forms otherwise.
    float GetStepResponse(float input, float elp_time_sec) const;
};
