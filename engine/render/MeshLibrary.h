#pragma once
/// Meshes by name, each built once on first use and kept for the run. The engine's own are
/// generic shapes:
///
/// | name       | shape, in mesh metres                                                   |
/// |------------|-------------------------------------------------------------------------|
/// | "Box"      | cube of side 1 centred on the origin                                    |
/// | "Plane"    | 1 x 1 square in the x-z plane facing +y (scale it up for ground, streets) |
/// | "Cylinder" | diameter 1, from y = -0.5 to 0.5, 10 sides                              |
/// | "Sphere"   | diameter 1, 9 sides, 6 rings                                            |
/// | "Cone"     | base diameter 1 at y = -0.5, tip at y = 0.5                             |
///
/// A game registers its own meshes at start-up with a function that builds them (see
/// `Mesh.h` for the building blocks). A name is taken once: registering the same builder
/// again does nothing (a game's registration may run more than once), another builder under
/// a taken name is a warning and the first stays.
///
/// Each library mesh also has a coarse variant for figures and objects drawn small
/// (`LowDetail`): the mesh by vertex clustering (`ClusteredMesh`, `kLowDetailCells` cells a
/// side), built once on first use, named after the mesh with `kLowDetailSuffix`. A mesh that
/// clustering leaves with more than `kLowDetailKeep` of its triangles (a box, a limb of six
/// sides) or with a sub-mesh emptied is its own variant.
///
/// Returned meshes are valid for the whole run and never change. Main thread only.

#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    /// Builds a mesh (without its name and bounds: the library sets them).
    using Builder = Mesh (*)();

    /// Adds the mesh `name` that `build` makes on first use, by the rules above. False (and a
    /// warning) when it is not added: no builder, an empty name or one taken by another.
    static bool Register(std::string name, Builder build);
    /// The mesh called `name`, or nullptr.
    static const Mesh* Find(std::string_view name);
    /// The mesh called `name`, or the box (with a warning once per name).
    static const Mesh& Get(std::string_view name);

    /// Cells a side of the coarse variants' clustering grid.
    static constexpr int kLowDetailCells = 3;
    /// Share of the triangles a coarse variant may keep and still be used.
    static constexpr float kLowDetailKeep = 0.9F;
    /// Ends the name of a coarse variant ("Sphere" gives "Sphere~low").
    static constexpr std::string_view kLowDetailSuffix = "~low";
    /// The coarse variant of `mesh` by the rules above; `mesh` itself when it is not one of the
    /// library's (a variant, or a mesh built elsewhere).
    static const Mesh& LowDetail(const Mesh& mesh);
};

}  // namespace engine
