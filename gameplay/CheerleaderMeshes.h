#pragma once
// The cheerleader's own meshes, registered with the engine's mesh library (besides its generic
// box, plane, cylinder, sphere and cone):
//
// | name     | shape, in mesh metres                                                   |
// |----------|-------------------------------------------------------------------------|
// | "Skirt"  | cut cone: diameter 1 at y = -0.5, 0.55 at y = 0.5                         |
// | "Pompon" | tufted ball 1 across                                                    |
// | "Drum"   | diameter 1, height 0.6; shell in slot 0, heads and rims in slot 1       |
// | "Limb"   | open 6-sided tube, diameter 1, from y = -0.5 to 0.5 (arms, legs)        |
// | "Bead"   | coarse sphere of diameter 1, 6 sides, 4 rings (small parts)             |

namespace gameplay {

/// Registers the meshes above with `engine::MeshLibrary`. Harmless to call again.
void RegisterCheerleaderMeshes();

}  // namespace gameplay
