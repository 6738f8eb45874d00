#include "rivals/ProgressbarRacer.h"

#include "engine/scene/SceneObject.h"

void CProgressbarRacer::OnBeforeFirstFrame() {
    ThisRect = Object().GetComponent<engine::UiRect>();
}

void CProgressbarRacer::SetPosition(float p) {
    // Icons are placed in the frame they are made, before their first frame.
    if (ThisRect.Get() == nullptr) {
        ThisRect = Object().GetComponent<engine::UiRect>();
    }
    if (engine::UiRect* rect = ThisRect.Get()) {
        rect->AnchorLowerLeft = engine::Vec2(p, 0.5F);
        rect->AnchorUpperRight = engine::Vec2(p, 0.5F);
    }
}
