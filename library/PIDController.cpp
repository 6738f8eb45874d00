#include "library/PIDController.h"

void CPIDController::SetParams(float kp, float ki, float kd) {
    Kp = kp;
    Ki = ki;
    Kd = kd;
}

float CPIDController::Compute(float err, float delta_t_sec) {
    if (ImmediateReset) {
        Reset();
        ImmediateReset = false;
    }
    float d = 0.0F;
    // A frame of zero length (game time paused) has no rate of change; dividing by it would
    // make the output infinite.
    if (UpdateCount > 0 && delta_t_sec > 0.0F) {
        d = (err - PrevErr) / delta_t_sec;
    }
    const float out = Kp * err + Ki * ErrInteg + Kd * d;
    ErrInteg += err;
    PrevErr = err;
    UpdateCount += 1;
    return out;
}

void CPIDController::Reset() {
    ErrInteg = 0.0F;
    PrevErr = 0.0F;
    UpdateCount = 0;
}
