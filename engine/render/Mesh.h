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
    /// Closes the indices added since the last sub-mesh into one for `slot`.
    void EndSubMesh(int slot);
    /// Recomputes `local_bounds` from the vertices.
    void ComputeBounds();
};

/// The box around `local` turned, scaled and moved by `model` (axis-aligned again).
engine::Bounds TransformBounds(const engine::Bounds& local, const Mat4& model);

}  // namespace engine
