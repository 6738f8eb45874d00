#include "engine/render/GlScenePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Gouraud lighting in the vertex stage keeps the fragment work to one colour write, which is
// what a software rasteriser and a phone's fill rate both want. Normals go through the
// cofactor of the model matrix so that scaled boxes (buildings, streets) light correctly.
const char* const kSceneVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec3 c0 = a_model0.xyz;
    vec3 c1 = a_model1.xyz;
    vec3 c2 = a_model2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vec3 n = cofactor * a_normal;
    n *= sign(dot(c0, cross(c1, c2))) / max(length(n), 1e-8);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    v_color = vec4(a_color.rgb * (u_ambient + u_light_color * diffuse), a_color.a);
    gl_Position = u_view_projection * model * vec4(a_position, 1.0);
}
)";

const char* const kSceneFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(min(v_color.rgb, vec3(1.0)), v_color.a);
}
)";

constexpr int kFloatsPerInstance = 20;  // model matrix, then colour
constexpr GLsizei kInstanceStride = kFloatsPerInstance * sizeof(float);

bool SameBatch(const DrawPart& a, const DrawPart& b) {
    return a.mesh == b.mesh && a.sub_mesh == b.sub_mesh;
}

}  // namespace

GlScenePass::~GlScenePass() {
    for (auto& [mesh, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    if (instance_buffer_ != 0) {
        glDeleteBuffers(1, &instance_buffer_);
    }
}

bool GlScenePass::Init(std::string& error) {
    if (!program_.Build("scene", kSceneVertexShader, kSceneFragmentShader, error)) {
        return false;
    }
    u_view_projection_ = program_.Uniform("u_view_projection");
    u_light_direction_ = program_.Uniform("u_light_direction");
    u_light_color_ = program_.Uniform("u_light_color");
    u_ambient_ = program_.Uniform("u_ambient");
    glGenBuffers(1, &instance_buffer_);
    return true;
}

const GlScenePass::MeshBuffers& GlScenePass::BuffersFor(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end()) {
        return it->second;
    }
    MeshBuffers b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return meshes_.emplace(&mesh, b).first->second;
}

void GlScenePass::Draw(std::vector<DrawPart>& parts, const SceneView& view, RenderStats& stats) {
    if (parts.empty()) {
        return;
    }
    // Opaque first, grouped by mesh (by name, so the order is the same run to run); then
    // transparent ones from the farthest to the nearest.
    const auto first_transparent = std::stable_partition(
        parts.begin(), parts.end(), [](const DrawPart& p) { return !p.transparent; });
    std::stable_sort(parts.begin(), first_transparent, [](const DrawPart& a, const DrawPart& b) {
        if (a.mesh != b.mesh) {
            return a.mesh->name < b.mesh->name;
        }
        return a.sub_mesh < b.sub_mesh;
    });
    auto depth = [&view](const DrawPart& p) {
        return glm::dot(Vec3(p.model[3]) - view.eye, view.forward);
    };
    std::stable_sort(
        first_transparent, parts.end(),
        [&depth](const DrawPart& a, const DrawPart& b) { return depth(a) > depth(b); });

    instance_data_.resize(parts.size() * kFloatsPerInstance);
    float* out = instance_data_.data();
    for (const DrawPart& p : parts) {
        std::copy_n(glm::value_ptr(p.model), 16, out);
        std::copy_n(glm::value_ptr(p.color), 4, out + 16);
        out += kFloatsPerInstance;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
                 instance_data_.data(), GL_STREAM_DRAW);

    program_.Use();
    glUniformMatrix4fv(u_view_projection_, 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniform3fv(u_light_direction_, 1, glm::value_ptr(view.light_direction));
    glUniform3fv(u_light_color_, 1, glm::value_ptr(view.light_color));
    glUniform3fv(u_ambient_, 1, glm::value_ptr(view.ambient));

    // Our world axes are left-handed and the view flips z, so outward faces wound
    // counter-clockwise in the mesh come out clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const auto split = static_cast<std::size_t>(first_transparent - parts.begin());
    DrawRuns(parts, 0, split, stats);
    if (split < parts.size()) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Each transparent part first lays down its own depth, then blends only where its
        // nearest surface is: its inner faces and any overlap within it are hidden, so a
        // see-through building shows what stands behind it, not its own insides. Parts go one
        // by one, farthest first, so that a nearer one still blends over a farther one.
        for (std::size_t i = split; i < parts.size(); ++i) {
            glDisable(GL_BLEND);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_TRUE);
            DrawRuns(parts, i, i + 1, stats);
            glEnable(GL_BLEND);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_FALSE);
            DrawRuns(parts, i, i + 1, stats);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlScenePass::DrawRuns(const std::vector<DrawPart>& parts, std::size_t begin, std::size_t end,
                           RenderStats& stats) {
    std::size_t i = begin;
    while (i < end) {
        std::size_t j = i + 1;
        while (j < end && SameBatch(parts[i], parts[j])) {
            ++j;
        }
        const Mesh& mesh = *parts[i].mesh;
        if (parts[i].sub_mesh < mesh.sub_meshes.size()) {
            const SubMesh& sub = mesh.sub_meshes[parts[i].sub_mesh];
            const MeshBuffers& b = BuffersFor(mesh);
            glBindVertexArray(b.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
            // ES 3.0 has no base instance: point the per-instance attributes at this run.
            const std::size_t base = i * kInstanceStride;
            for (GLuint a = 0; a < 5; ++a) {
                glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                      reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
            }
            const auto count = static_cast<GLsizei>(j - i);
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(sub.index_count), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(sub.first_index * sizeof(std::uint32_t)), count);
            stats.triangles += static_cast<int>(sub.index_count / 3) * count;
            ++stats.draw_calls;
        }
        i = j;
    }
}

}  // namespace engine
