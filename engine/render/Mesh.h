#pragma once
/// A triangle mesh on the CPU: flat-shaded low-poly vertices (position and normal, in the
/// mesh's own metres), triangles as index triples wound counter-clockwise seen from outside
/// (right-hand rule: (b - a) x (c - a) points out), and sub-meshes drawn with one material
/// slot each.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.0F};
    Vec3 normal{0.0F, 1.0F, 0.0F};
};

/// One ring of a profile turned about the y axis (`Mesh::AddLathe`), in mesh metres.
struct LatheRing {
    float radius = 0.5F;
    float y = 0.0F;
};

/// A run of indices drawn with material slot `slot` of the renderer.
struct SubMesh {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
    int slot = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    /// At least one; the builder's `EndSubMesh` adds them.
    std::vector<SubMesh> sub_meshes;
    /// Box around every vertex, in mesh space.
    engine::Bounds local_bounds;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// Appends one flat triangle (normal from its winding).
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    /// Appends a flat quad a-b-c-d (counter-clockwise seen from outside) as two triangles.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    /// Turns a profile (rings from the bottom up) about the y axis into `sides` flat faces
    /// around; a ring of radius 0 closes to a point. An end asked for gets a flat cap when its
    /// radius is above zero.
    void AddLathe(const std::vector<LatheRing>& rings, int sides, bool cap_bottom, bool cap_top);
    /// Closes the indices added since the last sub-mesh into one for `slot`.
    void EndSubMesh(int slot);
    /// Recomputes `local_bounds` from the vertices.
    void ComputeBounds();
};

/// The profile of a sphere of diameter 1 around the origin, pole to pole in `count` steps
/// (for `Mesh::AddLathe`).
std::vector<LatheRing> SphereProfile(int count);

/// A mesh of one sub-mesh (slot 0): the profile `rings` turned in `sides` faces, with both ends
/// capped or neither.
Mesh LatheMesh(const std::vector<LatheRing>& rings, int sides, bool caps);

/// A coarser copy of `mesh` by vertex clustering: the mesh's box is cut into `cells` cells along
/// each axis, every corner moves to the mean of the distinct positions in its cell, and the
/// triangles left with three distinct corners are kept (a pair wound both ways, a flattened
/// sliver, goes too), flat-shaded with recomputed normals. Sub-meshes keep their slots and
/// order, and share the cells, so that no seam opens between them. Empty (no vertices) when
/// a sub-mesh would be left with no triangle, since the indices of sub-meshes must stay.
/// `cells` below 1 counts as 1. The name and bounds are left to the caller.
Mesh ClusteredMesh(const Mesh& mesh, int cells);

/// The box around `local` turned, scaled and moved by `model` (axis-aligned again).
engine::Bounds TransformBounds(const engine::Bounds& local, const Mat4& model);

}  // namespace engine
