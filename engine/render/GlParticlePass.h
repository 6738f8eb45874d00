#pragma once
/// The GL renderer's particle pass (internal): every live particle as a camera-facing soft
/// disc, alpha-blended, depth-tested against the scene without writing depth. Systems are
/// drawn from the farthest to the nearest. Needs a current context for its whole life.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderStats.h"

namespace engine {

class ParticleSystem;

class GlParticlePass {
public:
    GlParticlePass() = default;
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool Init(std::string& error);
    /// Draws the particles of `systems` (reordered here) seen by a camera at `eye` with the
    /// given world axes, and adds to `stats`.
    void Draw(std::vector<const ParticleSystem*>& systems, const Mat4& view_projection,
              const Vec3& eye, const Vec3& right, const Vec3& up, const Vec3& forward,
              RenderStats& stats);

private:
    GlProgram program_;
    int u_view_projection_ = -1;
    unsigned int vao_ = 0;
    unsigned int vertices_ = 0;
    unsigned int indices_ = 0;
    std::size_t quads_with_indices_ = 0;
    std::vector<float> vertex_data_;
};

}  // namespace engine
