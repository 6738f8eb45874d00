/*
 * Collects the eligible child rectangles, derives the row count from them, then turns each index
 * into a column, a row and an anchor point. The limits set on creation keep the later arithmetic
 * valid.
 */
#include "interface/ManuelUIGrid.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

void CManuelUIGrid::OnCreated() {
    // `Place` divides by `Columns`, so it must be at least 1.
    Columns = std::max(Columns, 1);
    Offset = std::clamp(Offset, 0.0F, 0.5F);
    AnchorSize = std::clamp(AnchorSize, 0.0F, 1.0F);
}

namespace {

// The anchor of grid line `i` of `count`, `offset` in from both ends.
float GridAnchor(int i, int count, float offset) {
    if (count <= 1) {
        return 0.5F;
    }
    // With an offset of 0.1 and 3 lines the anchors are 0.1, 0.5 and 0.9.
    return offset + (1.0F - 2.0F * offset) * static_cast<float>(i) / static_cast<float>(count - 1);
}

}  // namespace

void CManuelUIGrid::Place() {
    std::vector<engine::UiRect*> items;
    for (engine::SceneObject* child : Object().Children()) {
        auto* rect = child->GetComponent<engine::UiRect>();
        if (rect != nullptr && child->ActiveSelf()) {
            items.push_back(rect);
        }
    }
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(items.size()) + Columns - 1) / Columns;
    const engine::Vec2 half(AnchorSize * 0.5F);
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::UiRect& item = *items[i];
        // Read before the anchors change, so that the same size can be put back afterwards.
        const engine::Vec2 size = item.RectSize();
        const int column = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        // Anchors grow upwards, so the row is flipped to put row 0 at the top.
        const engine::Vec2 point(GridAnchor(column, Columns, Offset),
                                 1.0F - GridAnchor(row, rows, Offset));
        item.AnchorLowerLeft = point - half;
        item.AnchorUpperRight = point + half;
        item.SetRectSize(size);
        item.SetOffset(engine::Vec2(0.0F));
    }
}
