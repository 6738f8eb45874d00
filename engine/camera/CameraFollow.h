#pragma once
/// Places a virtual camera at its follow target plus a world-space offset.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraFollow : public Component {
    SCENE_COMPONENT(CameraFollow)
public:
    /// World-space offset from the follow target, in metres.
    Vec3 FollowOffset{0.0F, 5.0F, -10.0F};
    static void Bind(auto& b) { b.Field("FollowOffset", &CameraFollow::FollowOffset); }
};

}  // namespace engine
