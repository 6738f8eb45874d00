/*
 * Looks up the element's rectangle once on creation, then rereads its size in each `OnFrame`.
 */
#include "interface/UIParticleScaler.h"

#include <algorithm>

#include "interface/WidgetSetup.h"

void CUIParticleScaler::OnCreated() {
    Rect = &widget_setup::RequireOwn<engine::UiRect>(*this);
}

void CUIParticleScaler::OnFrame() {
    // While the rectangle is gone, `ParticleScale` keeps its last value.
    if (const engine::UiRect* rect = Rect.Get()) {
        const engine::Vec2 size = rect->RectSize();
        ParticleScale = std::min(size.x, size.y) * SizeScaleRatio;
    }
}
