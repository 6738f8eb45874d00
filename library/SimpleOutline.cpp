/*
 * Copies the component's width and colour into the drawables below it, with enabling, disabling
 * and recolouring all ending in the same write.
 */
#include "library/SimpleOutline.h"

#include <vector>

#include "engine/render/Drawable.h"
#include "engine/scene/SceneObject.h"

void CSimpleOutline::SetOutlineColor(const engine::Color& color) {
    OutlineColor = color;
    // While disabled only the field changes; the next enabling hands the new colour out.
    if (IsActiveAndEnabled()) {
        Apply();
    }
}

void CSimpleOutline::Apply() const {
    Write(OutlineWidth);
}

void CSimpleOutline::OnDisabled() {
    // An object being destroyed takes its drawables with it; nothing to undo then.
    if (!Object().IsBeingDestroyed()) {
        Write(0.0F);
    }
}

void CSimpleOutline::Write(float width) const {
    std::vector<engine::Drawable*> drawables;
    // Collected anew on each write, so drawables added since the last one are included.
    Object().GetComponentsInChildren<engine::Drawable>(drawables, true);
    for (engine::Drawable* drawable : drawables) {
        drawable->OutlineWidth = width;
        drawable->OutlineColor = OutlineColor;
    }
}
