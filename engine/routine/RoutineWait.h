#pragma once
/// What a timed routine can wait for: `co_await NextFrame();`, `co_await WaitSeconds(0.5F);`.
///
/// The waits only describe the request; the `RoutineScheduler` that runs the routine reads the
/// clock when the routine suspends and decides in which frame phase it resumes (see
/// `RoutineScheduler.h` for the exact rules).

#include <cstdint>

namespace engine {

/// One wait request. Build it with the functions below.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        NextFrame,    ///< the next frame's due phase
        EndOfFrame,   ///< this frame's end-of-frame phase, or the next one if it already ran
        GameSeconds,  ///< scaled game time
        RealSeconds,  ///< unscaled real time
    };
    Kind kind = Kind::NextFrame;
    /// Length of a timed wait in seconds; unused by the other kinds.
    float seconds = 0.0F;
};

/// Waits `game_seconds` of scaled game time (0 or less: the next frame). Pauses with time scale 0.
constexpr RoutineWait WaitSeconds(float game_seconds) {
    return {RoutineWait::Kind::GameSeconds, game_seconds};
}
/// Waits `seconds` of real time, ignoring the time scale (0 or less: the next frame).
constexpr RoutineWait WaitRealSeconds(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds};
}
/// Waits until the next frame's due phase.
constexpr RoutineWait NextFrame() {
    return {RoutineWait::Kind::NextFrame, 0.0F};
}
/// Waits until the end-of-frame phase (this frame's if it has not run yet).
constexpr RoutineWait EndOfFrame() {
    return {RoutineWait::Kind::EndOfFrame, 0.0F};
}

}  // namespace engine
