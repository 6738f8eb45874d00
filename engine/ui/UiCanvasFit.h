#pragma once
/// How the reference canvas (1080 x 1920, see `UiCanvasRect.h`) maps onto a window.
///
/// One uniform scale, so nothing distorts: the smaller of window width / 1080 and window
/// height / 1920. The reference area therefore always fits whole, and the canvas grows along the
/// other axis until it fills the window: a wide window gives a canvas wider than 1080 canvas
/// pixels, a tall narrow phone one taller than 1920. Canvas pixel (0, 0) is window pixel (0, 0)
/// (bottom-left, y up), so the canvas rectangle covers the window exactly.

#include "engine/core/Math.h"

namespace engine {

class UiCanvasFit {
public:
    /// Window pixels per canvas pixel for a window of `screen_px`. 1 for an empty window.
    static float Scale(Vec2 screen_px);
    /// The canvas size in canvas pixels: `screen_px / Scale(screen_px)`; at least the reference
    /// size along both axes.
    static Vec2 CanvasSize(Vec2 screen_px);
    /// A window point (pixels, y up) as a canvas point.
    static Vec2 WindowToCanvas(Vec2 screen_px, Vec2 window_point);
    /// A canvas point as a window point.
    static Vec2 CanvasToWindow(Vec2 screen_px, Vec2 canvas_point);
    /// The live runtime's screen size, or the reference size when there is none.
    static Vec2 CurrentScreenSize();
};

}  // namespace engine
