#pragma once
/// The camera rig: virtual cameras that describe a shot, the components that place and turn
/// them, and a shot-selecting rig that picks the live one and moves the main camera to it.
///
/// A `VirtualCamera` holds the lens and the follow and look-at targets. Components on its
/// object refine the shot, applied each frame in this order:
/// - `CameraFollow`: position = follow target's position + `FollowOffset` (world axes);
/// - `CameraFraming`: position = target position - forward * `CameraDistance`, keeping the
///   camera's own rotation (its `FollowTarget`, or the virtual camera's follow target);
/// - `CameraAim`: turns the camera to face the look-at target;
/// - `CameraNoise`: while enabled, shakes the position by up to `AmplitudeGain` metres at
///   `FrequencyGain` cycles per second (a deterministic sum of sines).
/// Without a target a step leaves the camera where it is.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

/// Lens settings of a shot.
struct CameraLens {
    /// Vertical field of view in degrees.
    float FieldOfView = 60.0F;
    float NearClipPlane = 0.3F;
    float FarClipPlane = 1000.0F;
    float OrthographicSize = 5.0F;
    static void Bind(auto& b) {
        b.Field("FieldOfView", &CameraLens::FieldOfView)
            .Field("NearClipPlane", &CameraLens::NearClipPlane)
            .Field("FarClipPlane", &CameraLens::FarClipPlane)
            .Field("OrthographicSize", &CameraLens::OrthographicSize);
    }
};

class VirtualCamera : public Component {
    SCENE_COMPONENT(VirtualCamera)
public:
    /// The live camera of a rig is the enabled one with the highest priority (the first in
    /// hierarchy order on a tie).
    int Priority = 10;
    Ref<SceneObject> Follow;
    Ref<SceneObject> LookAt;
    CameraLens Lens;

    static void Bind(auto& b) {
        b.Field("Priority", &VirtualCamera::Priority)
            .Field("Follow", &VirtualCamera::Follow)
            .Field("LookAt", &VirtualCamera::LookAt)
            .Field("Lens", &VirtualCamera::Lens);
    }

    /// Places and turns this camera's object for the current frame (see the header comment).
    void UpdateShot(float game_time);
    /// The noise offset of the last `UpdateShot`, added to the position the main camera takes.
    const Vec3& Shake() const { return shake_; }

private:
    Vec3 shake_{0.0F};
};

}  // namespace engine
