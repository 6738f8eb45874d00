#pragma once
/// The pose of a figure (two arms, two legs, a body and a head), as the animator computes it
/// each frame and a renderer draws it. Angles in degrees, lengths in metres, in the figure's own
/// frame (x sideways to its right, y up, z forward).

#include <string>

namespace engine {

struct FigurePose {
    /// Arm raised sideways from hanging down: 0 hangs, 90 points sideways, 180 points straight up.
    float arm_left_raise = 10.0F;
    float arm_right_raise = 10.0F;
    /// Arm swung about the shoulder's sideways axis: positive forward, negative back.
    float arm_left_swing = 0.0F;
    float arm_right_swing = 0.0F;
    /// Leg swung about the hip's sideways axis: positive forward, negative back.
    float leg_left_swing = 0.0F;
    float leg_right_swing = 0.0F;
    /// Upper body leaning forward (positive) or back.
    float body_lean = 0.0F;
    /// Head nodding forward (positive) or back.
    float head_nod = 0.0F;
    /// The whole figure turned about its sideways axis (a somersault turns it through 360).
    float spin = 0.0F;
    /// The whole figure raised above its feet' rest height.
    float bounce = 0.0F;
};

/// Whatever poses a figure (the animator). A renderer of a figure looks for one on the figure's
/// object or its ancestors.
class PoseSource {
public:
    virtual ~PoseSource() = default;
    /// This frame's pose. Valid until the next frame's animation step.
    virtual const FigurePose& CurrentPose() const = 0;
    /// Name of the state playing on layer 0 ("Run", "Idle", ...), for debugging.
    virtual std::string CurrentStateName() const = 0;
};

}  // namespace engine
