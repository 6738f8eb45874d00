#include "engine/ui/UiCanvasRect.h"

#include <algorithm>

#include "engine/ui/UiCanvasFit.h"

namespace engine {

UiCanvasRect UiCanvasRect::Canvas() {
    const Vec2 size = UiCanvasFit::CanvasSize(UiCanvasFit::CurrentScreenSize());
    return UiCanvasRect{.min = Vec2(0.0F), .max = size, .scale = Vec2(1.0F), .local_size = size};
}

bool UiCanvasRect::Contains(const Vec2& p) const {
    // A negative scale mirrors the rectangle; test against the ordered corners.
    const float x0 = std::min(min.x, max.x);
    const float x1 = std::max(min.x, max.x);
    const float y0 = std::min(min.y, max.y);
    const float y1 = std::max(min.y, max.y);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

}  // namespace engine
