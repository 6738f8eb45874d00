#pragma once
/// The rectangle of a UI element on the screen-space canvas.
///
/// Layout, in the parent's rectangle (the nearest ancestor with a `UiRect`, else the whole
/// reference canvas, see `UiCanvasRect.h`):
/// - `AnchorLowerLeft` and `AnchorUpperRight` (0..1 of the parent's rectangle) mark the anchor
///   area; both at one point anchor the element to that point, apart they stretch it with the
///   parent.
/// - `Size` (pixels) is added to the anchor area's size: with point anchors it is the element's
///   size, with stretched anchors a margin (negative shrinks).
/// - The anchor point is the point of the anchor area at `Pivot`. The element's pivot sits at
///   the anchor point plus the offset: the transform's local position (x, y), in pixels of the
///   parent's space. The transform's z and rotation take no part in layout.
/// - `Pivot` (0..1 of the element's own rectangle) is also the point the transform's local
///   scale (x, y) scales about; the scale applies to the children too.
///
/// Widgets are data: the renderer draws them, hit tests read `CanvasRect`.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiCanvasRect.h"

namespace engine {

class UiRect : public Component {
    SCENE_COMPONENT(UiRect)
public:
    /// Lower-left anchor, 0..1 of the parent's rectangle.
    Vec2 AnchorLowerLeft{0.5F};
    /// Upper-right anchor, 0..1 of the parent's rectangle.
    Vec2 AnchorUpperRight{0.5F};
    /// The element's point placed at the anchor point plus the offset, 0..1 of its rectangle.
    Vec2 Pivot{0.5F};
    /// Pixels added to the anchor area's size (the size itself for point anchors).
    Vec2 Size{100.0F};

    static void Bind(auto& b) {
        b.Field("AnchorLowerLeft", &UiRect::AnchorLowerLeft)
            .Field("AnchorUpperRight", &UiRect::AnchorUpperRight)
            .Field("Pivot", &UiRect::Pivot)
            .Field("Size", &UiRect::Size);
    }

    /// The offset of the pivot from the anchor point: the transform's local position (x, y), in
    /// the parent's pixels.
    Vec2 Offset() const;
    /// Sets the transform's local x and y; z is kept.
    void SetOffset(const Vec2& position);

    /// The rectangle given the parent's rectangle (e.g. `UiCanvasRect::Canvas()`).
    UiCanvasRect ComputeRect(const UiCanvasRect& parent) const;
    /// The parent's rectangle: the nearest ancestor with a `UiRect`, else the reference canvas.
    UiCanvasRect ParentRect() const;
    /// The rectangle on the canvas, through every ancestor rectangle.
    UiCanvasRect CanvasRect() const { return ComputeRect(ParentRect()); }
    /// True when `canvas_point` (canvas pixels) lies on the element's rectangle.
    bool HitTest(const Vec2& canvas_point) const { return CanvasRect().Contains(canvas_point); }

    /// The element's size in its own pixels before scale (width, height).
    Vec2 RectSize() const { return CanvasRect().local_size; }
    /// Sets `Size` so that the element's own size becomes `size`, whatever its anchors.
    void SetRectSize(const Vec2& size);
    /// The pivot's position on the canvas.
    Vec2 CanvasPosition() const;
    /// Moves the element so that its pivot lands on `canvas_point`. An axis along which an
    /// ancestor's scale is zero cannot be placed and keeps its position.
    void SetCanvasPosition(const Vec2& canvas_point);

private:
    /// The anchor point on the canvas (the point of the anchor area at `Pivot`).
    Vec2 AnchorPoint(const UiCanvasRect& parent) const;
};

}  // namespace engine
