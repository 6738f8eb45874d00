/*
 * Turns the rectangle's width into a cell side and the number of active child rectangles into its
 * height. `OnCreated` raises `Columns` to at least 1 because `Layout` divides by it. Children
 * activated later get a cell only when `Layout` runs again.
 */
#include "interface/GridLayoutContentFit.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "interface/WidgetSetup.h"

void CGridLayoutContentFit::OnCreated() {
    widget_setup::RequireOwn<engine::UiRect>(*this);
    Columns = std::max(Columns, 1);
}

void CGridLayoutContentFit::Layout() {
    auto* own = Object().GetComponent<engine::UiRect>();
    if (own == nullptr) {
        return;
    }
    std::vector<engine::UiRect*> cells;
    for (engine::SceneObject* child : Object().Children()) {
        auto* rect = child->GetComponent<engine::UiRect>();
        if (rect != nullptr && child->ActiveSelf()) {
            cells.push_back(rect);
        }
    }
    const float columns = static_cast<float>(Columns);
    // Width 320, 3 columns and spacing 10 give (320 - 20) / 3 = 100; gaps wider than the rectangle
    // give 0.
    CellSize = std::max((own->RectSize().x - Spacing * (columns - 1.0F)) / columns, 0.0F);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + Columns - 1) / Columns;
    const float pitch = CellSize + Spacing;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        engine::UiRect& cell = *cells[i];
        const int column = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        cell.AnchorLowerLeft = cell.AnchorUpperRight = engine::Vec2(0.0F, 1.0F);
        cell.Pivot = engine::Vec2(0.0F, 1.0F);
        cell.Size = engine::Vec2(CellSize);
        cell.SetOffset(
            engine::Vec2(static_cast<float>(column) * pitch, -static_cast<float>(row) * pitch));
    }
    // The last row has no gap below it: 3 rows of pitch 110 take 330 - 10 = 320.
    const float height = rows == 0 ? 0.0F : static_cast<float>(rows) * pitch - Spacing;
    own->SetRectSize(engine::Vec2(own->RectSize().x, height));
}
