#include "engine/render/GlScenePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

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
    gl_Position = u_view_projection * (model * vec4(a_position, 1.0));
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

// The outline shell: the part pushed out along its smoothed normals by the width, in world
// space so that the width is the same in metres however the part is scaled. Only its back
// faces are drawn (front-face culling), so the part itself covers all of it but the ring
// around its silhouette.
const char* const kOutlineVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
layout(location = 7) in vec3 a_hull_normal;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
    // The width rides in the bottom row of the model matrix, which is 0 for every placement.
    float width = a_model0.w;
    mat4 model = mat4(vec4(a_model0.xyz, 0.0), a_model1, a_model2, a_model3);
    vec3 c0 = a_model0.xyz;
    vec3 c1 = a_model1.xyz;
    vec3 c2 = a_model2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vec3 n = cofactor * a_hull_normal;
    n *= sign(dot(c0, cross(c1, c2))) / max(length(n), 1e-8);
    vec4 world = model * vec4(a_position, 1.0);
    world.xyz += n * width;
    v_color = vec4(a_color.rgb, 1.0);
    gl_Position = u_view_projection * world;
}
)";

constexpr int kFloatsPerInstance = 20;  // model matrix, then colour
constexpr GLsizei kInstanceStride = kFloatsPerInstance * sizeof(float);

// Per vertex, the mean direction of the faces meeting at its position: flat-shaded meshes
// repeat a corner once per face, and pushing each copy along its own face normal would tear
// the shell open at every hard edge.
std::vector<Vec3> HullNormals(const Mesh& mesh) {
    std::map<std::array<float, 3>, Vec3> sums;
    for (const MeshVertex& v : mesh.vertices) {
        sums[{v.position.x, v.position.y, v.position.z}] += v.normal;
    }
    std::vector<Vec3> out;
    out.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        const Vec3 sum = sums[{v.position.x, v.position.y, v.position.z}];
        const float length = glm::length(sum);
        out.push_back(length > 1e-6F ? sum / length : v.normal);
    }
    return out;
}

// By mesh name, so that the order is the same run to run.
bool ByMesh(const DrawPart& a, const DrawPart& b) {
    if (a.mesh != b.mesh) {
        return a.mesh->name < b.mesh->name;
    }
    return a.sub_mesh < b.sub_mesh;
}

bool SameBatch(const DrawPart& a, const DrawPart& b) {
    return a.mesh == b.mesh && a.sub_mesh == b.sub_mesh;
}

}  // namespace

GlScenePass::~GlScenePass() {
    for (auto& [mesh, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.hull_normals);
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
    if (!outline_program_.Build("outline", kOutlineVertexShader, kSceneFragmentShader, error)) {
        return false;
    }
    u_outline_view_projection_ = outline_program_.Uniform("u_view_projection");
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
    const std::vector<Vec3> hull = HullNormals(mesh);
    glGenBuffers(1, &b.hull_normals);
    glBindBuffer(GL_ARRAY_BUFFER, b.hull_normals);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(hull.size() * sizeof(Vec3)), hull.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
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
    // Opaque first, grouped by mesh; then transparent ones from the farthest to the nearest.
    const auto first_transparent = std::stable_partition(
        parts.begin(), parts.end(), [](const DrawPart& p) { return !p.transparent; });
    std::stable_sort(parts.begin(), first_transparent, ByMesh);
    auto depth = [&view](const DrawPart& p) {
        return glm::dot(Vec3(p.model[3]) - view.eye, view.forward);
    };
    std::stable_sort(
        first_transparent, parts.end(),
        [&depth](const DrawPart& a, const DrawPart& b) { return depth(a) > depth(b); });

    // The outline shells, by mesh, after the parts in the instance buffer.
    outlines_.clear();
    for (const DrawPart& p : parts) {
        if (p.outline_width > 0.0F) {
            outlines_.push_back(p);
        }
    }
    std::stable_sort(outlines_.begin(), outlines_.end(), ByMesh);
    instance_data_.resize((parts.size() + outlines_.size()) * kFloatsPerInstance);
    float* out = instance_data_.data();
    for (const DrawPart& p : parts) {
        std::copy_n(glm::value_ptr(p.model), 16, out);
        std::copy_n(glm::value_ptr(p.color), 4, out + 16);
        out += kFloatsPerInstance;
    }
    for (const DrawPart& p : outlines_) {
        std::copy_n(glm::value_ptr(p.model), 16, out);
        std::copy_n(glm::value_ptr(p.outline_color), 4, out + 16);
        out[3] = p.outline_width;
        out += kFloatsPerInstance;
    }
    // The buffer keeps its store while it is big enough: a new store every frame costs the
    // driver an allocation (and fresh pages) of the whole size.
    const auto bytes = static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    if (bytes > instance_capacity_) {
        instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instance_capacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instance_data_.data());

    // Our world axes are left-handed and the view flips z, so outward faces wound
    // counter-clockwise in the mesh come out clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (!outlines_.empty()) {
        // Shells first: each part then covers its own, and the ring left round its edge
        // hides what lies behind it like any surface.
        outline_program_.Use();
        glUniformMatrix4fv(u_outline_view_projection_, 1, GL_FALSE,
                           glm::value_ptr(view.view_projection));
        glCullFace(GL_FRONT);
        DrawRuns(outlines_, 0, outlines_.size(), parts.size(), stats);
    }

    program_.Use();
    glUniformMatrix4fv(u_view_projection_, 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniform3fv(u_light_direction_, 1, glm::value_ptr(view.light_direction));
    glUniform3fv(u_light_color_, 1, glm::value_ptr(view.light_color));
    glUniform3fv(u_ambient_, 1, glm::value_ptr(view.ambient));
    glCullFace(GL_BACK);
    const auto split = static_cast<std::size_t>(first_transparent - parts.begin());
    DrawRuns(parts, 0, split, 0, stats);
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
            DrawRuns(parts, i, i + 1, 0, stats);
            glEnable(GL_BLEND);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_FALSE);
            DrawRuns(parts, i, i + 1, 0, stats);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlScenePass::DrawRuns(const std::vector<DrawPart>& parts, std::size_t begin, std::size_t end,
                           std::size_t first_instance, RenderStats& stats) {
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
            const std::size_t base = (first_instance + i) * kInstanceStride;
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
