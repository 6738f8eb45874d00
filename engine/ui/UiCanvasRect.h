#pragma once
/// A rectangle laid out on the screen-space canvas.
///
/// Canvas coordinates are pixels of the reference canvas (1080 x 1920, portrait), origin at the
/// lower-left corner, x to the right, y up (like pointer positions). The canvas is scaled
/// uniformly to the window and grows along one axis to fill it (`UiCanvasFit.h`); hit tests
/// convert a pointer position to canvas pixels first (`UiCanvasFit::WindowToCanvas`).

#include "engine/core/Math.h"

namespace engine {

/// Size of the reference canvas in pixels.
inline constexpr float kCanvasReferenceWidth = 1080.0F;
inline constexpr float kCanvasReferenceHeight = 1920.0F;

struct UiCanvasRect {
    /// Lower-left corner in canvas pixels, scale included.
    Vec2 min{0.0F};
    /// Upper-right corner in canvas pixels, scale included. With a negative scale `max` lies
    /// below or left of `min`.
    Vec2 max{0.0F};
    /// Canvas pixels per pixel of the element's own space: the product of the local scales
    /// (x, y) from the canvas down to the element.
    Vec2 scale{1.0F};
    /// The element's size in its own pixels, before any scale (what its children's anchors span).
    Vec2 local_size{0.0F};

    /// The whole canvas for the runtime's screen size: (0, 0) to `UiCanvasFit::CanvasSize`,
    /// scale 1. (0, 0) to (1080, 1920) for a portrait window of the reference shape, or without
    /// a runtime.
    static UiCanvasRect Canvas();

    /// `max - min` in canvas pixels (negative along a mirrored axis).
    Vec2 Size() const { return max - min; }
    /// `max.x - min.x` in canvas pixels.
    float Width() const { return max.x - min.x; }
    /// `max.y - min.y` in canvas pixels.
    float Height() const { return max.y - min.y; }
    /// The middle of the rectangle in canvas pixels.
    Vec2 Center() const { return (min + max) * 0.5F; }
    /// True when `canvas_point` lies inside or on the border (either corner order).
    bool Contains(const Vec2& canvas_point) const;
};

}  // namespace engine
