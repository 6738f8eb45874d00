#include "engine/render/Mesh.h"

#include <limits>

namespace engine {

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 0.0F ? n / len : Vec3(0.0F, 1.0F, 0.0F);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const float len = glm::length(n);
    n = len > 0.0F ? n / len : Vec3(0.0F, 1.0F, 0.0F);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
    vertices.push_back({d, n});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::EndSubMesh(int slot) {
    const std::uint32_t first =
        sub_meshes.empty() ? 0U : sub_meshes.back().first_index + sub_meshes.back().index_count;
    const auto end = static_cast<std::uint32_t>(indices.size());
    if (end > first) {
        sub_meshes.push_back({first, end - first, slot});
    }
}

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        local_bounds = {};
        return;
    }
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    local_bounds = {(lo + hi) * 0.5F, (hi - lo) * 0.5F};
}

engine::Bounds TransformBounds(const engine::Bounds& local, const Mat4& model) {
    // Arvo's method: the extents of a turned box are the absolute matrix times the extents.
    const Vec3 center = Vec3(model * Vec4(local.center, 1.0F));
    Vec3 extents(0.0F);
    for (int col = 0; col < 3; ++col) {
        extents += glm::abs(Vec3(model[col])) * local.extents[col];
    }
    return {center, extents};
}

}  // namespace engine
