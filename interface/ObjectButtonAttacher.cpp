/*
 * Projects the target's point through the main camera each time it follows, then sets the
 * element's canvas position and scale from the result.
 */
#include "interface/ObjectButtonAttacher.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvasFit.h"
#include "interface/WidgetSetup.h"

void CObjectButtonAttacher::OnCreated() {
    CRoadButton::OnCreated();
    Rect = &widget_setup::RequireOwn<engine::UiRect>(*this);
    widget_setup::Require(*this, Target, "Target");
}

void CObjectButtonAttacher::Follow() {
    engine::SceneObject* target = Target.Get();
    if (target == nullptr) {
        Object().SetActive(false);
        return;
    }
    const engine::Camera* camera = engine::Camera::Main();
    engine::UiRect* rect = Rect.Get();
    if (camera == nullptr || rect == nullptr) {
        return;
    }
    const engine::Vec3 screen =
        camera->WorldToScreenPoint(target->GetTransform().TransformPoint(Offset));
    float scale = 0.0F;  // behind the camera: not shown
    if (screen.z > 0.0F) {
        // With a reference of 10 and a minimum of 0.25, distance 20 gives 0.5, 80 gives 0.25 and 5
        // gives 1. `MinScale` must not exceed 1, as `std::clamp` requires.
        scale = ScaleWithDistance ? std::clamp(ReferenceDistance / screen.z, MinScale, 1.0F) : 1.0F;
        rect->SetCanvasPosition(engine::UiCanvasFit::WindowToCanvas(
            engine::Camera::ScreenSize(), engine::Vec2(screen.x, screen.y)));
    }
    GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1.0F));
}

void CObjectButtonAttacher::OnClick() {
    // The base click comes first, so its callbacks run while the object is still active.
    CRoadButton::OnClick();
    Object().SetActive(false);
}
