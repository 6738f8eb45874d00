#pragma once
/// Places a virtual camera at a distance behind its target along its own forward axis.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

class CameraFraming : public Component {
    SCENE_COMPONENT(CameraFraming)
public:
    /// Metres between the camera and its target along the camera's forward axis.
    float CameraDistance = 10.0F;
    /// The framed target; none means the virtual camera's follow target.
    Ref<SceneObject> FollowTarget;
    static void Bind(auto& b) {
        b.Field("CameraDistance", &CameraFraming::CameraDistance)
            .Field("FollowTarget", &CameraFraming::FollowTarget);
    }
    /// The framed target: `FollowTarget`, else the virtual camera's follow target.
    SceneObject* Target() const;
};

}  // namespace engine
