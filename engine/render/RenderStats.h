#pragma once
/// What one frame drew: counts for tests, benchmarks and the performance overlay.

namespace engine {

struct RenderStats {
    /// Mesh and figure renderers drawn (inside the view).
    int objects_drawn = 0;
    /// Of those, the ones drawn small enough for the meshes' coarse variants
    /// (`RenderSettings::LowDetailBelowPx`).
    int objects_low_detail = 0;
    /// Mesh and figure renderers skipped by the view-frustum test.
    int objects_culled = 0;
    /// 3D triangles submitted (meshes, figure parts and particle quads).
    int triangles = 0;
    /// Particles drawn.
    int particles = 0;
    /// UI triangles submitted.
    int ui_triangles = 0;
    /// UI textures uploaded (first seen, or a new `UiTexture::version`).
    int ui_texture_uploads = 0;
    /// GL draw calls of the frame, all passes.
    int draw_calls = 0;
};

}  // namespace engine
