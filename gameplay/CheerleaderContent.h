#pragma once
// Everything of the cheerleader that the engine draws but does not hold itself: the meshes
// (`CheerleaderMeshes.h`) and the figure rig (`CheerleaderRig.h`).

namespace gameplay {

/// Registers the cheerleader's meshes and figure rig with the engine's libraries. Call it at
/// start-up, before a scene is loaded; calling it again does nothing.
void RegisterCheerleaderContent();

}  // namespace gameplay
