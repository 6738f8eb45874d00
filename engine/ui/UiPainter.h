#pragma once
/// Turns the world's canvases into a `UiDrawList`: every active rectangle with something to
/// draw (images, texts, sliders), in drawing order (scene order, children after their parents),
/// scaled from the canvas's reference size to the window.

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class World;

class UiPainter {
public:
    /// Clears `out` and fills it with the UI of `world` for a window of `screen_size_px`.
    void Build(World& world, Vec2 screen_size_px, UiDrawList& out);
};

}  // namespace engine
