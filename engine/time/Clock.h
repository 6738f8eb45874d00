#pragma once
/// The clocks of one run: game time (scaled), real time (unscaled), frame time, time scale and
/// the fixed physics step.
///
/// The main loop calls `BeginFrame(real_delta)` once per frame. Headless runs and tests pass the
/// fixed step (1/50 s by default), so a run repeats exactly. A frame's real delta is clamped to
/// `max_frame_delta_sec` so that a stall (a debugger, a slow load) does not make the game jump.
/// Physics steps: the scaled frame time is accumulated and `ConsumePhysicsStep` hands out whole
/// fixed steps of it, at most `max_physics_steps_per_frame` a frame.

#include <cstdint>

namespace engine {

struct ClockSettings {
    /// Physics step in game seconds.
    float fixed_step_sec = 1.0F / 50.0F;
    /// Largest real frame time taken into account, in seconds.
    float max_frame_delta_sec = 0.1F;
    /// Limit of physics steps per frame.
    int max_physics_steps_per_frame = 8;
};

class Clock {
public:
    explicit Clock(const ClockSettings& settings = {});

    /// Starts a new frame that lasted `real_delta_sec` real seconds (negative counts as 0).
    void BeginFrame(double real_delta_sec);

    /// Game seconds since the start, scaled by the time scale.
    double GameTime() const { return game_time_; }
    /// Real seconds since the start, unscaled.
    double RealTime() const { return real_time_; }
    /// Game seconds of the current frame (scaled).
    float DeltaTime() const { return delta_; }
    /// Real seconds of the current frame (unscaled).
    float UnscaledDeltaTime() const { return unscaled_delta_; }
    /// Factor from real to game time; 0 pauses game time. Takes effect next frame.
    float TimeScale() const { return time_scale_; }
    /// Sets the time scale (negative values count as 0).
    void SetTimeScale(float scale) { time_scale_ = scale < 0.0F ? 0.0F : scale; }
    /// The physics step in game seconds.
    float FixedStep() const { return settings_.fixed_step_sec; }
    /// Frames begun so far; the first frame is frame 1.
    std::int64_t FrameCount() const { return frame_; }

    /// True (and takes one step from the accumulator) while a whole physics step is due.
    bool ConsumePhysicsStep();

private:
    ClockSettings settings_;
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    float delta_ = 0.0F;
    float unscaled_delta_ = 0.0F;
    float time_scale_ = 1.0F;
    double physics_accumulator_ = 0.0;
    int physics_steps_this_frame_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace engine
