#pragma once
/// The OpenGL ES 3.0 renderer: the main camera's view of the world (meshes, figures, particles)
/// lit by the first directional light, cleared to the sky colour, then the UI on top.
///
/// Needs a current OpenGL ES 3 context (an `OffscreenContext` or the window's) for its whole
/// life, and draws into whatever framebuffer is bound, over `size_px` (the viewport is set to
/// it). Knows nothing of EGL or windows. Main thread only.
///
/// A drawable smaller on screen than `RenderSettings::LowDetailBelowPx` draws with the coarse
/// variants of its meshes (`MeshLibrary::LowDetail`).
///
/// Order of a frame: clear to `RenderSettings::SkyColor`; opaque objects grouped by mesh;
/// transparent objects (see `Material::IsTransparent`) back to front with blending and no depth
/// writes; particles (blended, depth tested, no depth writes); the UI (`UiPainter`) in window
/// pixels with blending, no depth test, a scissor rectangle per command.
///
/// GL state after a call: no vertex array, blending, scissor test or face culling; depth
/// writes on; the last program still in use. Other GL code sets what it needs.
///
/// The projection follows the camera's settings with the aspect of `size_px`; culling uses
/// `Camera::IsVisible`, which takes the runtime's screen size, so keep
/// `Runtime::SetScreenSize` equal to the size drawn.

#include <memory>
#include <string>

#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GlRenderer final : public Renderer {
public:
    /// Compiles the shaders and makes the buffers in the current context. nullptr (with `error`
    /// set and an error logged) when a shader does not compile or link.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws one frame of `world` (3D view, then its canvases) over `size_px` pixels.
    void Draw(World& world, Vec2 size_px) override;
    /// Draws a UI list alone over the current target (no clear): window pixels, origin
    /// bottom-left. `Draw` calls it with the painter's list.
    void DrawUi(const UiDrawList& list, Vec2 size_px);

    /// Counts of the last `Draw` (or `DrawUi` alone). Valid until the next one.
    const RenderStats& LastStats() const { return stats_; }

private:
    struct Gl;
    GlRenderer();

    std::unique_ptr<Gl> gl_;
    RenderStats stats_;
};

}  // namespace engine
