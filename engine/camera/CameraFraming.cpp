/*
 * Looks the target up afresh on each call, so a changed reference takes effect at the next shot
 * update.
 */
#include "engine/camera/CameraFraming.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* CameraFraming::Target() const {
    if (SceneObject* t = FollowTarget.Get()) {
        return t;
    }
    auto* vcam = Object().GetComponent<VirtualCamera>();
    return vcam == nullptr ? nullptr : vcam->Follow.Get();
}

}  // namespace engine
