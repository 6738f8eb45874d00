#pragma once
/// The GL renderer's 3D pass (internal): uploads each library mesh once, then draws a frame's
/// parts instanced: the outline shells of outlined parts first (see `Drawable::OutlineWidth`),
/// then opaque parts grouped by mesh and transparent ones back to front. A
/// transparent part is drawn twice, first into depth only, then blended where its nearest
/// surface lies, so that only the surface facing the camera shows (no inner faces, no overlap
/// of its own); its depth then hides what later passes (particles) draw behind it. Needs a
/// current context for its whole life.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawPart.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Mesh;

/// The camera and light of one frame.
struct SceneView {
    Mat4 view_projection{1.0F};
    /// Camera position and forward axis, for sorting transparent parts.
    Vec3 eye{0.0F};
    Vec3 forward{0.0F, 0.0F, 1.0F};
    /// Direction the light travels (unit), its colour times intensity, and the ambient light.
    Vec3 light_direction{0.0F, -1.0F, 0.0F};
    Vec3 light_color{1.0F};
    Vec3 ambient{0.4F};
};

class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Init(std::string& error);
    /// Draws `parts` (reordered here) and adds to `stats`.
    void Draw(std::vector<DrawPart>& parts, const SceneView& view, RenderStats& stats);

private:
    struct MeshBuffers {
        unsigned int vao = 0;
        unsigned int vertices = 0;
        // Per vertex, the direction an outline shell pushes it (`HullNormals`).
        unsigned int hull_normals = 0;
        unsigned int indices = 0;
    };
    const MeshBuffers& BuffersFor(const Mesh& mesh);
    /// Draws `parts[begin, end)`, whose instance data starts at `first_instance` in the
    /// instance buffer, one call per run of the same mesh, with the program in use.
    void DrawRuns(const std::vector<DrawPart>& parts, std::size_t begin, std::size_t end,
                  std::size_t first_instance, RenderStats& stats);

    GlProgram program_;
    int u_view_projection_ = -1;
    int u_light_direction_ = -1;
    int u_light_color_ = -1;
    int u_ambient_ = -1;
    GlProgram outline_program_;
    int u_outline_view_projection_ = -1;
    unsigned int instance_buffer_ = 0;
    long instance_capacity_ = 0;  // bytes
    std::unordered_map<const Mesh*, MeshBuffers> meshes_;
    std::vector<float> instance_data_;
    std::vector<DrawPart> outlines_;
};

}  // namespace engine
