#pragma once
/// A procedural motion behind animation states: a function that turns a normalised time into a
/// figure pose, with no data of its own. A game registers its motions by name with
/// `MotionLibrary`; graph states name the motion they play.

#include "engine/anim/FigurePose.h"

namespace engine {

struct AnimMotion {
    /// The pose at `phase`, already wrapped or clamped as `periodic` says.
    using PoseFn = FigurePose (*)(float phase);

    PoseFn pose = nullptr;
    /// Periodic motions repeat exactly over [0, 1) and get the phase wrapped to it; the others
    /// (one-shot) get it clamped to [0, 1].
    bool periodic = true;

    /// The pose at the normalised time `phase` (wrapped or clamped as above); the rest pose
    /// without a function.
    FigurePose PoseAt(float phase) const;

    friend bool operator==(const AnimMotion&, const AnimMotion&) = default;
};

}  // namespace engine
