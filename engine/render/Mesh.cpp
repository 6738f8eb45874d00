#include "engine/render/Mesh.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718F;

Vec3 OnRing(const LatheRing& r, float angle) {
    return {r.radius * std::cos(angle), r.y, r.radius * std::sin(angle)};
}

}  // namespace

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

void Mesh::AddLathe(const std::vector<LatheRing>& rings, int sides, bool cap_bottom, bool cap_top) {
    for (int s = 0; s < sides; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(sides);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
            const Vec3 a = OnRing(rings[k], a0);
            const Vec3 b = OnRing(rings[k + 1], a0);
            const Vec3 c = OnRing(rings[k + 1], a1);
            const Vec3 d = OnRing(rings[k], a1);
            if (rings[k].radius <= 0.0F) {
                AddTriangle(a, b, c);
            } else if (rings[k + 1].radius <= 0.0F) {
                AddTriangle(a, b, d);
            } else {
                AddQuad(a, b, c, d);
            }
        }
        if (cap_bottom && rings.front().radius > 0.0F) {
            const LatheRing& r = rings.front();
            AddTriangle(Vec3(0.0F, r.y, 0.0F), OnRing(r, a0), OnRing(r, a1));
        }
        if (cap_top && rings.back().radius > 0.0F) {
            const LatheRing& r = rings.back();
            AddTriangle(Vec3(0.0F, r.y, 0.0F), OnRing(r, a1), OnRing(r, a0));
        }
    }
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

std::vector<LatheRing> SphereProfile(int count) {
    std::vector<LatheRing> rings;
    for (int i = 0; i <= count; ++i) {
        const float t = kTau * 0.5F * static_cast<float>(i) / static_cast<float>(count);
        rings.push_back({i == 0 || i == count ? 0.0F : 0.5F * std::sin(t), -0.5F * std::cos(t)});
    }
    return rings;
}

Mesh LatheMesh(const std::vector<LatheRing>& rings, int sides, bool caps) {
    Mesh m;
    m.AddLathe(rings, sides, caps, caps);
    m.EndSubMesh(0);
    return m;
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
