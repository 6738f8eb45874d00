/*
 * Builds a shot from the components beside the virtual camera. Each step writes straight to the
 * object's transform, so later steps see or replace what earlier ones set.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraAim.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void VirtualCamera::UpdateShot(float game_time) {
    Transform& t = GetTransform();
    SceneObject& obj = Object();
    auto live = [](Component* c) { return c != nullptr && c->IsActiveAndEnabled(); };
    if (auto* follow = obj.GetComponent<CameraFollow>(); live(follow)) {
        if (SceneObject* target = Follow.Get()) {
            t.SetPosition(target->GetTransform().Position() + follow->FollowOffset);
        }
    }
    if (auto* framing = obj.GetComponent<CameraFraming>(); live(framing)) {
        if (SceneObject* target = framing->Target()) {
            // Replaces any position set by follow. Forward is read before aim turns the camera, so
            // it reflects the rotation from before this update. With forward (0, 0, 1) and
            // distance 10, a target at the origin gives (0, 0, -10).
            t.SetPosition(target->GetTransform().Position() -
                          t.Forward() * framing->CameraDistance);
        }
    }
    if (auto* aim = obj.GetComponent<CameraAim>(); live(aim)) {
        if (SceneObject* target = LookAt.Get()) {
            t.LookAt(target->GetTransform().Position());
        }
    }
    if (auto* noise = obj.GetComponent<CameraNoise>()) {
        // The shake is applied on top of the placed shot, not accumulated into it.
        shake_ = noise->Offset(game_time);
    } else {
        // Clears the offset a since-removed noise component would otherwise leave behind.
        shake_ = Vec3(0.0F);
    }
}

}  // namespace engine
