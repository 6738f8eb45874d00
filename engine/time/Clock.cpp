#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// Absorbs rounding so that a frame time equal to the step counts as a whole step.
constexpr double kStepTolerance = 1e-7;
}  // namespace

Clock::Clock(const ClockSettings& settings) : settings_(settings) {}

void Clock::BeginFrame(double real_delta_sec) {
    const double real =
        std::clamp(real_delta_sec, 0.0, static_cast<double>(settings_.max_frame_delta_sec));
    const double game = real * time_scale_;
    ++frame_;
    unscaled_delta_ = static_cast<float>(real);
    delta_ = static_cast<float>(game);
    real_time_ += real;
    game_time_ += game;
    physics_accumulator_ += game;
    physics_steps_this_frame_ = 0;
}

bool Clock::ConsumePhysicsStep() {
    if (physics_steps_this_frame_ >= settings_.max_physics_steps_per_frame) {
        // Drop the backlog rather than spiral.
        physics_accumulator_ = 0.0;
        return false;
    }
    const double step = settings_.fixed_step_sec;
    if (step <= 0.0 || physics_accumulator_ + kStepTolerance < step) {
        return false;
    }
    physics_accumulator_ -= step;
    if (physics_accumulator_ < 0.0) {
        physics_accumulator_ = 0.0;
    }
    ++physics_steps_this_frame_;
    return true;
}

}  // namespace engine
