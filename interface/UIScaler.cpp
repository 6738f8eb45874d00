/*
 * Reduces up to two size limits to one factor and multiplies both sides of the rectangle by it,
 * which is what keeps the aspect ratio.
 */
#include "interface/UIScaler.h"

#include <algorithm>
#include <limits>

#include "interface/WidgetSetup.h"

void CUIScaler::OnCreated() {
    Rect = &widget_setup::RequireOwn<engine::UiRect>(*this);
}

void CUIScaler::Scale() {
    engine::UiRect* rect = Rect.Get();
    if (rect == nullptr) {
        return;
    }
    const engine::Vec2 size = rect->RectSize();
    const engine::Vec2 parent = rect->ParentRect().local_size;
    if (size.x <= 0.0F || size.y <= 0.0F) {
        return;  // no aspect ratio to keep
    }
    // The factor each set ratio asks for; the smaller wins.
    float factor = std::numeric_limits<float>::infinity();
    if (HeightRatio != -1.0F) {
        factor = std::min(factor, parent.y * std::max(HeightRatio, 0.0F) / size.y);
    }
    if (WidthRatio != -1.0F) {
        factor = std::min(factor, parent.x * std::max(WidthRatio, 0.0F) / size.x);
    }
    // Still infinite means neither ratio was set. Example: 100 x 50 in a 400 x 300 parent, both
    // ratios 0.5: height asks for 3, width for 2, giving 200 x 100.
    if (factor != std::numeric_limits<float>::infinity()) {
        rect->SetRectSize(size * factor);
    }
}
