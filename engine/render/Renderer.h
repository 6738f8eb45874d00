#pragma once
/// The seam between the main loop and whatever draws: the runtime calls `Draw` once a frame in
/// its rendering phase, after every after-frame hook (so the camera rig has placed the main
/// camera). A backend draws the main camera's view of the world, then every canvas on top.
///
/// `NullRenderer` draws nothing: the headless mode and most tests run with it (or with none).

#include "engine/core/Math.h"

namespace engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame of `world` into the current target, `size_px` pixels wide and high.
    virtual void Draw(World& world, Vec2 size_px) = 0;
};

/// Draws nothing.
class NullRenderer final : public Renderer {
public:
    void Draw(World& /*world*/, Vec2 /*size_px*/) override {}
};

}  // namespace engine
