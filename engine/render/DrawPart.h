#pragma once
/// One mesh to draw this frame, as a drawable hands it to a renderer backend.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

struct DrawPart {
    /// Lives for the run (`MeshLibrary`).
    const Mesh* mesh = nullptr;
    /// Index into `mesh->sub_meshes`.
    std::uint32_t sub_mesh = 0;
    /// Mesh space to world space.
    Mat4 model{1.0F};
    Color color{1.0F};
    bool transparent = false;
    /// Width of the shell drawn around it in `outline_color` (world metres); 0 draws none.
    float outline_width = 0.0F;
    Color outline_color{0.0F, 0.0F, 0.0F, 1.0F};
};

}  // namespace engine
