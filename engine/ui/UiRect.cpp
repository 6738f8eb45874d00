/*
 * Computes UI rectangles by walking up the hierarchy: CanvasRect asks ParentRect, which calls
 * CanvasRect on the nearest ancestor with a rectangle, until the reference canvas ends the chain.
 * No result is stored here, so each query sees the current transforms. The setters solve the same
 * layout formula backwards and must change together with ComputeRect.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Vec2 UiRect::Offset() const {
    const Vec3& p = GetTransform().LocalPosition();
    return Vec2(p.x, p.y);
}

void UiRect::SetOffset(const Vec2& position) {
    const Vec3& p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition(Vec3(position.x, position.y, p.z));
}

Vec2 UiRect::AnchorPoint(const UiCanvasRect& parent) const {
    const Vec2 parent_size = parent.max - parent.min;
    const Vec2 area_min = parent.min + AnchorLowerLeft * parent_size;
    const Vec2 area_max = parent.min + AnchorUpperRight * parent_size;
    return area_min + (area_max - area_min) * Pivot;
}

UiCanvasRect UiRect::ComputeRect(const UiCanvasRect& parent) const {
    UiCanvasRect r;
    // The anchor area spans a share of the parent's own size; scale is applied afterwards so
    // that a zero scale anywhere up the chain still gives the true sizes.
    r.local_size = (AnchorUpperRight - AnchorLowerLeft) * parent.local_size + Size;
    const Vec3& s = GetTransform().LocalScale();
    r.scale = parent.scale * Vec2(s.x, s.y);
    // The offset is scaled by the parent's scale only, so the element's own scale never moves its
    // pivot: an offset of 10 under a parent scale of 2 lands 20 canvas pixels away.
    const Vec2 pivot_point = AnchorPoint(parent) + Offset() * parent.scale;
    const Vec2 size = r.local_size * r.scale;
    r.min = pivot_point - Pivot * size;
    r.max = r.min + size;
    return r;
}

UiCanvasRect UiRect::ParentRect() const {
    for (SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (const auto* rect = o->GetComponent<UiRect>()) {
            return rect->CanvasRect();
        }
    }
    return UiCanvasRect::Canvas();
}

void UiRect::SetRectSize(const Vec2& size) {
    const UiCanvasRect parent = ParentRect();
    // Solves the size formula of ComputeRect for Size: stretched from 0 to 1 over a parent 300
    // wide, a wanted width of 260 gives -40.
    Size = size - (AnchorUpperRight - AnchorLowerLeft) * parent.local_size;
}

Vec2 UiRect::CanvasPosition() const {
    const UiCanvasRect parent = ParentRect();
    return AnchorPoint(parent) + Offset() * parent.scale;
}

void UiRect::SetCanvasPosition(const Vec2& canvas_point) {
    const UiCanvasRect parent = ParentRect();
    const Vec2 offset = canvas_point - AnchorPoint(parent);
    // Starts from the current offset so that an axis skipped below, where the division would be by
    // 0, keeps its value.
    Vec2 position = Offset();
    if (parent.scale.x != 0.0F) {
        position.x = offset.x / parent.scale.x;
    }
    if (parent.scale.y != 0.0F) {
        position.y = offset.y / parent.scale.y;
    }
    SetOffset(position);
}

}  // namespace engine
