/*
 * Measures an object's direct children and resizes its rectangle to hold them. The measuring is
 * static and changes nothing; fitting combines its result with the current size, so an axis left
 * unconstrained keeps its value.
 */
#include "engine/ui/UiContentSizeFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

Vec2 UiContentSizeFitter::PreferredSize(const SceneObject& object) {
    const auto* group = object.GetComponent<UiLayoutGroup>();
    Vec2 run(0.0F);  // sums along the group's axis, maxima across it
    Vec2 largest(0.0F);
    int count = 0;
    for (const SceneObject* child : object.Children()) {
        const auto* rect = child->GetComponent<UiRect>();
        if (rect == nullptr || !child->ActiveSelf()) {
            continue;
        }
        const Vec3& scale = child->GetTransform().LocalScale();
        // Mirrored children have a negative scale but still take up room, hence the absolute
        // values.
        const Vec2 size = rect->RectSize() * Vec2(std::abs(scale.x), std::abs(scale.y));
        run += size;
        largest = glm::max(largest, size);
        ++count;
    }
    if (group == nullptr) {
        return largest;
    }
    const int axis = group->Direction == UiLayoutDirection::Horizontal ? 0 : 1;
    Vec2 preferred = largest;
    // Spacing lies between children only. Widths of 100, 50 and 50 with a spacing of 10 give 200 +
    // 2 * 10 = 220 before padding; the clamp keeps zero children from subtracting a gap.
    preferred[axis] = run[axis] + group->Spacing * static_cast<float>(std::max(count - 1, 0));
    return preferred +
           Vec2(group->PaddingLeft + group->PaddingRight, group->PaddingTop + group->PaddingBottom);
}

void UiContentSizeFitter::Fit() {
    auto* rect = Object().GetComponent<UiRect>();
    if (rect == nullptr) {
        return;
    }
    const Vec2 preferred = PreferredSize(Object());
    Vec2 size = rect->RectSize();
    if (HorizontalFit == UiFitMode::PreferredSize) {
        size.x = preferred.x;
    }
    if (VerticalFit == UiFitMode::PreferredSize) {
        size.y = preferred.y;
    }
    // Writes only on a real change, since this runs after each frame.
    if (size != rect->RectSize()) {
        rect->SetRectSize(size);
    }
}

}  // namespace engine
