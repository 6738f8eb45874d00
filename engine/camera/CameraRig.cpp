/*
 * Copies the chosen shot onto the main camera. Selection is redone on each call, so a changed
 * priority takes effect at the next Apply. The shot must be updated before it is read, since the
 * update sets both its transform and its shake.
 */
#include "engine/camera/CameraRig.h"

#include <vector>

#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

VirtualCamera* CameraRig::LiveCamera() const {
    std::vector<VirtualCamera*> cams;
    Object().GetComponentsInChildren<VirtualCamera>(cams);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cams) {
        // The strict comparison keeps the earlier camera on a tie: priorities 10, 20, 20 pick the
        // second.
        if (c->IsActiveAndEnabled() && (best == nullptr || c->Priority > best->Priority)) {
            best = c;
        }
    }
    return best;
}

void CameraRig::Apply() {
    VirtualCamera* live = LiveCamera();
    if (live == nullptr) {
        return;
    }
    Runtime* rt = Runtime::Current();
    live->UpdateShot(rt == nullptr ? 0.0F : static_cast<float>(rt->GetClock().GameTime()));
    Camera* main = Camera::Main();
    if (main == nullptr) {
        return;
    }
    Transform& cam = main->GetTransform();
    const Transform& shot = live->GetTransform();
    // Shake is added only here, so the shot's own transform stays unshaken.
    cam.SetPositionAndRotation(shot.Position() + live->Shake(), shot.Rotation());
    main->FieldOfView = live->Lens.FieldOfView;
    main->NearClipPlane = live->Lens.NearClipPlane;
    main->FarClipPlane = live->Lens.FarClipPlane;
    main->OrthographicSize = live->Lens.OrthographicSize;
}

}  // namespace engine
