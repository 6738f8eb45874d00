/*
 * Converts between window and canvas pixels with one uniform factor from Scale, so points and
 * sizes agree. An empty window falls back to factor 1 and the reference size.
 */
#include "engine/ui/UiCanvasFit.h"

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/ui/UiCanvasRect.h"

namespace engine {

float UiCanvasFit::Scale(Vec2 screen_px) {
    // The negated comparison makes NaN count as empty too.
    if (!(screen_px.x > 0.0F) || !(screen_px.y > 0.0F)) {
        return 1.0F;
    }
    // A 540 x 1200 window gives min(0.5, 0.625) = 0.5, hence a canvas of 1080 x 2400.
    return std::min(screen_px.x / kCanvasReferenceWidth, screen_px.y / kCanvasReferenceHeight);
}

Vec2 UiCanvasFit::CanvasSize(Vec2 screen_px) {
    if (!(screen_px.x > 0.0F) || !(screen_px.y > 0.0F)) {
        return Vec2(kCanvasReferenceWidth, kCanvasReferenceHeight);
    }
    const Vec2 size = screen_px / Scale(screen_px);
    // Rounding may leave the matched axis a hair short of the reference.
    return glm::max(size, Vec2(kCanvasReferenceWidth, kCanvasReferenceHeight));
}

Vec2 UiCanvasFit::WindowToCanvas(Vec2 screen_px, Vec2 window_point) {
    return window_point / Scale(screen_px);
}

Vec2 UiCanvasFit::CanvasToWindow(Vec2 screen_px, Vec2 canvas_point) {
    return canvas_point * Scale(screen_px);
}

Vec2 UiCanvasFit::CurrentScreenSize() {
    const Runtime* rt = Runtime::Current();
    return rt == nullptr ? Vec2(kCanvasReferenceWidth, kCanvasReferenceHeight) : rt->ScreenSize();
}

}  // namespace engine
