#pragma once
/// The procedural low-poly meshes, by name, built once on first use and kept for the run:
///
/// | name       | shape, in mesh metres                                                  |
/// |------------|-------------------------------------------------------------------------|
/// | "Box"      | cube of side 1 centred on the origin                                    |
/// | "Plane"    | 1 x 1 square in the x-z plane facing +y (scale it up for ground, streets) |
/// | "Cylinder" | diameter 1, from y = -0.5 to 0.5, 10 sides                              |
/// | "Sphere"   | diameter 1, 10 sides, 7 rings                                           |
/// | "Cone"     | base diameter 1 at y = -0.5, tip at y = 0.5                             |
/// | "Skirt"    | cut cone: diameter 1 at y = -0.5, 0.55 at y = 0.5                       |
/// | "Pompon"   | tufted ball about 1 across                                               |
/// | "Drum"     | diameter 1, height 0.6; shell in slot 0, heads and rims in slot 1       |
///
/// Returned meshes are valid for the whole run and never change.

#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    /// The mesh called `name`, or nullptr.
    static const Mesh* Find(std::string_view name);
    /// The mesh called `name`, or the box (with a warning once per name).
    static const Mesh& Get(std::string_view name);
    /// Every mesh, in the table's order.
    static const std::vector<const Mesh*>& All();
};

}  // namespace engine
