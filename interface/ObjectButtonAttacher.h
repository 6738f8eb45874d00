#pragma once
// A button that follows a scene object on the screen: after every frame its element is placed
// where `Target`'s point `Offset` (in the target's own space) is seen by the main camera; with
// `ScaleWithDistance` its scale falls with distance, `ReferenceDistance` / distance, between
// `MinScale` and 1. It is scaled to zero while the point is behind the camera. A click runs the
// button's callbacks (see `CRoadButton`), then deactivates its object; so does the target's
// end.
//
// Required: `Target` (`CSetupError` naming the object otherwise), a `UiButton` and a `UiRect`
// on its own object.

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "interface/RoadButton.h"

class CObjectButtonAttacher : public CRoadButton {
    SCENE_COMPONENT(CObjectButtonAttacher)
public:
    engine::Ref<engine::SceneObject> Target;
    /// The followed point in the target's own space.
    engine::Vec3 Offset{0.0F};
    bool ScaleWithDistance = false;
    /// Metres at which the scale is 1.
    float ReferenceDistance = 10.0F;
    float MinScale = 0.25F;
    engine::Ref<engine::UiRect> Rect;

    static void Bind(auto& b) {
        CRoadButton::Bind(b);
        b.Field("Target", &CObjectButtonAttacher::Target)
            .Field("Offset", &CObjectButtonAttacher::Offset)
            .Field("ScaleWithDistance", &CObjectButtonAttacher::ScaleWithDistance)
            .Field("ReferenceDistance", &CObjectButtonAttacher::ReferenceDistance)
            .Field("MinScale", &CObjectButtonAttacher::MinScale);
    }

    /// Places the element over the target now (nothing without a main camera).
    void Follow();
    void OnClick() override;

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Follow(); }
    void OnAfterFrame() override { Follow(); }
};
