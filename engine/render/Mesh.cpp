/*
 * Builds triangle meshes on the CPU and derives coarser ones from them. Shapes are appended as
 * triangles, quads or turned profiles; `EndSubMesh` must then follow to make the new indices a
 * drawable run, and `ComputeBounds` after the last vertex, since adding geometry leaves the box as
 * it was. `LatheMesh` does the first two steps but not the bounds. `ClusteredMesh` reads a
 * finished mesh and rebuilds it through the same calls.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718F;

Vec3 OnRing(const LatheRing& r, float angle) {
    return {r.radius * std::cos(angle), r.y, r.radius * std::sin(angle)};
}

}  // namespace

// Each triangle gets three vertices of its own, because a corner shared with a neighbour could
// hold only one normal. A triangle without area has no direction to normalise and takes +y instead
// of dividing by zero.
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
    // Sums the cross products of both halves, so a quad that is not quite flat gets one normal
    // weighted by their areas. If one half has no area, the other still decides.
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

// Works one side at a time, joining each ring to the next between angles `a0` and `a1`. `rings`
// must not be empty when a cap is asked for, as its first or last ring is read.
void Mesh::AddLathe(const std::vector<LatheRing>& rings, int sides, bool cap_bottom, bool cap_top) {
    for (int s = 0; s < sides; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(sides);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
            const Vec3 a = OnRing(rings[k], a0);
            const Vec3 b = OnRing(rings[k + 1], a0);
            const Vec3 c = OnRing(rings[k + 1], a1);
            const Vec3 d = OnRing(rings[k], a1);
            // On a ring of radius 0 both angles give the same point, so a quad would hold an empty
            // triangle. Here `a` and `d` coincide and `d` is dropped; in the next case `b` and `c`
            // coincide and `c` is dropped.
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
            // The angles are swapped compared with the bottom cap, so that this fan faces +y and
            // the other -y.
            AddTriangle(Vec3(0.0F, r.y, 0.0F), OnRing(r, a1), OnRing(r, a0));
        }
    }
}

// The new run starts where the last one ended, so runs cover the indices without gaps: after 36
// indices and then 6 more, the second is {36, 6}. With nothing added no run is made, which
// `ClusteredMesh` relies on to notice an emptied sub-mesh.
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
    // Stored as centre and half size: corners at -0.5 and 0.5 give centre 0 and extents 0.5.
    local_bounds = {(lo + hi) * 0.5F, (hi - lo) * 0.5F};
}

std::vector<LatheRing> SphereProfile(int count) {
    std::vector<LatheRing> rings;
    for (int i = 0; i <= count; ++i) {
        const float t = kTau * 0.5F * static_cast<float>(i) / static_cast<float>(count);
        // The poles are set to exactly 0 rather than left to rounding in `sin`, so that `AddLathe`
        // closes them to a point. With `count` 6, ring 1 is at 30 degrees: radius 0.25, y about
        // -0.433.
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

Mesh ClusteredMesh(const Mesh& mesh, int cells) {
    cells = std::max(cells, 1);
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const auto count = static_cast<float>(cells);
    auto cell_of = [&](const Vec3& p) {
        std::array<int, 3> c{};
        for (int axis = 0; axis < 3; ++axis) {
            const float size = hi[axis] - lo[axis];
            const float t = size > 0.0F ? (p[axis] - lo[axis]) / size : 0.0F;
            // With 3 cells over -0.5 to 0.5, x = 0.1 gives t = 0.6 and cell 1. The far face gives
            // t = 1 and cell 3, which the clamp brings back to 2. An axis with no size puts
            // everything in cell 0.
            c[static_cast<std::size_t>(axis)] = std::min(static_cast<int>(t * count), cells - 1);
        }
        return c;
    };
    // Flat-shaded meshes repeat a corner once per face: each position counts once in the mean,
    // or a corner shared by many faces would pull its cell's point towards it.
    std::set<std::array<float, 3>> positions;
    for (const MeshVertex& v : mesh.vertices) {
        positions.insert({v.position.x, v.position.y, v.position.z});
    }
    std::map<std::array<int, 3>, std::pair<Vec3, int>> sums;
    for (const auto& p : positions) {
        auto& [sum, n] = sums[cell_of(Vec3(p[0], p[1], p[2]))];
        sum += Vec3(p[0], p[1], p[2]);
        ++n;
    }
    // Numbers the occupied cells in map order; an id is also the index of the cell's mean in
    // `points`.
    std::map<std::array<int, 3>, int> ids;
    std::vector<Vec3> points;
    for (const auto& [cell, sum] : sums) {
        ids.emplace(cell, static_cast<int>(points.size()));
        points.push_back(sum.first / static_cast<float>(sum.second));
    }

    Mesh out;
    for (const SubMesh& sub : mesh.sub_meshes) {
        // Kept triangles by their corners rotated to start at the lowest, so that one seen
        // again (wound the same way) is dropped and one wound the other way cancels it.
        std::map<std::array<int, 3>, bool> kept;
        std::vector<std::array<int, 3>> order;
        for (std::uint32_t i = sub.first_index; i + 2 < sub.first_index + sub.index_count; i += 3) {
            std::array<int, 3> t{};
            for (std::size_t k = 0; k < 3; ++k) {
                t[k] = ids.at(cell_of(mesh.vertices[mesh.indices[i + k]].position));
            }
            // Two corners fell into one cell, so the triangle has shrunk to a line or a point.
            if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
                continue;
            }
            // Rotation keeps the winding: (5, 2, 7) becomes (2, 7, 5), and its reverse is looked
            // up as (2, 5, 7).
            std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
            const std::array<int, 3> flipped{t[0], t[2], t[1]};
            if (auto it = kept.find(flipped); it != kept.end()) {
                // The entry stays in the map as false, so a later repeat in either winding cannot
                // bring the triangle back.
                it->second = false;
            } else if (kept.emplace(t, true).second) {
                order.push_back(t);
            }
        }
        // Goes through `order` to keep the source's triangle order, which the sorted map would
        // lose.
        for (const auto& t : order) {
            if (kept.at(t)) {
                out.AddTriangle(points[static_cast<std::size_t>(t[0])],
                                points[static_cast<std::size_t>(t[1])],
                                points[static_cast<std::size_t>(t[2])]);
            }
        }
        const std::size_t before = out.sub_meshes.size();
        out.EndSubMesh(sub.slot);
        if (out.sub_meshes.size() == before) {
            return {};
        }
    }
    return out;
}

engine::Bounds TransformBounds(const engine::Bounds& local, const Mat4& model) {
    // Arvo's method: the extents of a turned box are the absolute matrix times the extents.
    const Vec3 center = Vec3(model * Vec4(local.center, 1.0F));
    Vec3 extents(0.0F);
    for (int col = 0; col < 3; ++col) {
        // For extents (1, 1, 1) turned 45 degrees about y, x and z each become 0.707 + 0.707 =
        // 1.414. The translation column is left out, as it moves only the centre.
        extents += glm::abs(Vec3(model[col])) * local.extents[col];
    }
    return {center, extents};
}

}  // namespace engine
