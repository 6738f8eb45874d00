#include "engine/ui/UiLayoutGroup.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiLayoutGroup::Arrange() {
    const auto* own = Object().GetComponent<UiRect>();
    if (own == nullptr) {
        return;
    }
    const UiCanvasRect area = own->CanvasRect();
    if (area.scale.x == 0.0F || area.scale.y == 0.0F) {
        return;
    }
    struct Item {
        UiRect* rect;
        Vec2 size;  // in the group's own pixels
    };
    std::vector<Item> items;
    for (SceneObject* child : Object().Children()) {
        auto* rect = child->GetComponent<UiRect>();
        if (rect == nullptr || !child->ActiveSelf()) {
            continue;
        }
        const UiCanvasRect r = rect->ComputeRect(area);
        items.push_back({rect, glm::abs(r.Size() / area.scale)});
    }
    if (items.empty()) {
        return;
    }
    const bool row = Direction == UiLayoutDirection::Horizontal;
    const int axis = row ? 0 : 1;
    const int cross = 1 - axis;
    float run = Spacing * static_cast<float>(items.size() - 1);
    for (const Item& item : items) {
        run += item.size[axis];
    }
    // The padded area in the group's own pixels, from its lower-left corner.
    const Vec2 lo(PaddingLeft, PaddingBottom);
    const Vec2 hi = area.local_size - Vec2(PaddingRight, PaddingTop);
    const int a = static_cast<int>(ChildAlignment);
    // 0 = left / bottom, 0.5 = centre, 1 = right / top, for each axis.
    const Vec2 place(static_cast<float>(a % 3) * 0.5F, 1.0F - static_cast<float>(a / 3) * 0.5F);
    // A row starts at its left end, a column at its top end.
    float cursor =
        row ? lo.x + (hi.x - lo.x - run) * place.x : hi.y - (hi.y - lo.y - run) * (1.0F - place.y);
    // The group's lower-left corner in canvas pixels, whichever way a negative scale turns it.
    const Vec2 origin = area.Center() - area.local_size * 0.5F * area.scale;
    for (const Item& item : items) {
        Vec2 min;
        if (row) {
            min.x = cursor;
            cursor += item.size.x + Spacing;
        } else {
            cursor -= item.size.y;
            min.y = cursor;
            cursor -= Spacing;
        }
        min[cross] = lo[cross] + (hi[cross] - lo[cross] - item.size[cross]) * place[cross];
        const Vec2 pivot_local = min + item.rect->Pivot * item.size;
        item.rect->SetCanvasPosition(origin + pivot_local * area.scale);
    }
}

}  // namespace engine
