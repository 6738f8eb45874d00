#pragma once
/// The procedural motions behind the animation states: each turns a normalised time into a
/// figure pose, with no data of its own. Periodic motions repeat exactly over [0, 1).

#include <cstdint>

#include "engine/anim/FigurePose.h"

namespace engine {

enum class AnimMotion : std::uint8_t {
    /// Standing, gentle breathing; arms hang.
    Idle,
    /// One stride cycle: legs swing +-35 in turn, arms swing against them, body leans 12.
    Run,
    /// Take-off of a somersault (one-shot): tucks, throws the arms up, starts the turn (spin
    /// 0 to 60) and rises.
    SaltoStart,
    /// One turn of a tucked somersault: spin 60 -> 420 (written modulo 360), raised by about
    /// 0.35 m so the turning figure clears its feet.
    SaltoLoop,
    /// Standing on a pyramid, both arms up (raise about 170), swaying slightly.
    PyramidTwoHanded,
    /// Left arm up (raise about 170), right arm at the side.
    PyramidLeftHanded,
    /// Right arm up (raise about 170), left arm at the side.
    PyramidRightHanded,
    /// Carrying others: both arms held forward (swing about 70), none raised.
    PyramidNoHand,
    /// Spectator cheering: both arms pumping between raise 110 and 170, small hops.
    Cheering,
    /// Drum beating: both arms forward over the drum (raise 20), beating in turn (swing
    /// 50 +- 20). Meant for an arms-only layer.
    Drumming,
};

/// The pose of `motion` at `phase`, a normalised time (periodic motions wrap it to [0, 1),
/// one-shot ones clamp it to [0, 1]).
FigurePose MotionPose(AnimMotion motion, float phase);

/// Name of a motion, for dumps and messages ("Run", "SaltoLoop", ...).
const char* MotionName(AnimMotion motion);

}  // namespace engine
