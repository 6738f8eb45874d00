#pragma once
/// Turns a virtual camera to face its look-at target.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraAim : public Component {
    SCENE_COMPONENT(CameraAim)
};

}  // namespace engine
