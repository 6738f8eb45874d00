/*
 * Draws particles as camera-facing quads that the shaders round into soft discs. Init builds the
 * program and records the vertex layout in vao_, and must succeed before Draw. Draw sorts the
 * systems, expands each particle into four vertices on the CPU, and sends all quads in one call,
 * reusing an index list that only grows.
 */
#include "engine/render/GlParticlePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The corner runs from -1 to 1 on both axes, so after interpolation its length is the distance
// from the disc's centre, with the rim at 1.
const char* const kParticleVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// A disc with a soft rim, so a few hundred quads read as confetti and puffs, not squares.
const char* const kParticleFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float r = length(v_corner);
    float a = v_color.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (a <= 0.0) {
        discard;
    }
    o_color = vec4(v_color.rgb, a);
}
)";

// 3 + 2 + 4 floats; the offsets in Init and the order of the values written in Draw must match.
constexpr int kFloatsPerVertex = 9;  // position, corner, colour

}  // namespace

GlParticlePass::~GlParticlePass() {
    // GL ignores the name 0, so destroying a pass whose Init never ran or failed deletes nothing
    // here.
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

bool GlParticlePass::Init(std::string& error) {
    if (!program_.Build("particle", kParticleVertexShader, kParticleFragmentShader, error)) {
        return false;
    }
    u_view_projection_ = program_.Uniform("u_view_projection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers, which record the current array buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    // The vertex array remembers this binding, so it is made while vao_ is bound, and Draw need
    // not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
    return true;
}

void GlParticlePass::Draw(std::vector<const ParticleSystem*>& systems, const Mat4& view_projection,
                          const Vec3& eye, const Vec3& right, const Vec3& up, const Vec3& forward,
                          RenderStats& stats) {
    auto depth = [&](const ParticleSystem* s) {
        return glm::dot(s->GetTransform().Position() - eye, forward);
    };
    // Blending needs the farthest first. Whole systems are ordered by their transform's depth
    // along the view; a stable sort keeps equal depths in the given order.
    std::stable_sort(
        systems.begin(), systems.end(),
        [&](const ParticleSystem* a, const ParticleSystem* b) { return depth(a) > depth(b); });
    vertex_data_.clear();
    std::size_t quads = 0;
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* s : systems) {
        for (const Particle& p : s->Particles()) {
            const float half = p.size * 0.5F;
            // Opacity falls linearly with age: 0.5 s into a 2 s life leaves 0.75.
            const float fade =
                s->FadeOut ? 1.0F - std::clamp(p.age / p.lifetime, 0.0F, 1.0F) : 1.0F;
            for (const auto& c : kCorners) {
                // For size 2, half is 1, so corner (-1, -1) lies one unit left of and one below
                // the centre.
                const Vec3 pos = p.position + right * (c[0] * half) + up * (c[1] * half);
                vertex_data_.insert(vertex_data_.end(), {pos.x, pos.y, pos.z, c[0], c[1], p.color.x,
                                                         p.color.y, p.color.z, p.color.w * fade});
            }
            ++quads;
        }
    }
    if (quads == 0) {
        return;
    }
    // Comes before the index upload, which goes to whichever vertex array is bound.
    glBindVertexArray(vao_);
    if (quads > quads_with_indices_) {
        // One shared index list for the most quads seen so far.
        quads_with_indices_ = std::max(quads, quads_with_indices_ * 2);
        std::vector<std::uint32_t> idx;
        idx.reserve(quads_with_indices_ * 6);
        for (std::uint32_t q = 0; q < quads_with_indices_; ++q) {
            const std::uint32_t b = q * 4;
            // Two triangles share the diagonal b to b + 2; quad 1 gives 4, 5, 6 and 4, 6, 7.
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_data_.size() * sizeof(float)),
                 vertex_data_.data(), GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(u_view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
    glEnable(GL_DEPTH_TEST);
    // Solid objects still hide particles, but particles do not cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so it must be on again before the next one.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    stats.particles += static_cast<int>(quads);
    stats.triangles += static_cast<int>(quads * 2);
    ++stats.draw_calls;
}

}  // namespace engine
