/*
 * Shrinks the longer side of a rectangle to the shorter one.
 */
#include "interface/SquareAspectFit.h"

#include <algorithm>

#include "interface/WidgetSetup.h"

void CSquareAspectFit::OnCreated() {
    Rect = &widget_setup::RequireOwn<engine::UiRect>(*this);
}

void CSquareAspectFit::Fit() {
    if (engine::UiRect* rect = Rect.Get()) {
        const engine::Vec2 size = rect->RectSize();
        const float side = std::min(size.x, size.y);
        // 120 by 80 becomes 80 by 80; a rectangle that is already square is not written again.
        if (size.x != size.y) {
            rect->SetRectSize(engine::Vec2(side));
        }
    }
}
