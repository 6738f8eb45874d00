#pragma once
// Everything of the cheerleader that the engine draws and animates but does not hold itself:
// the motions (`CheerleaderMotions.h`), the meshes (`CheerleaderMeshes.h`) and the figure rig
// (`CheerleaderRig.h`). The animation graph that plays the motions is data,
// `assets/anim/Cheerleader.json`, which scene and template files name ("Graph": "Cheerleader").
//
// The graph's parameters: "Run" (boolean), "Idle" (trigger), "Salto" (trigger), "ExitSaltoLoop"
// (boolean, lowered whenever "Salto" fires), "PyramidIdle" (trigger), "TwoHandedIdle",
// "LeftHandedIdle", "RightHandedIdle" (booleans, all starting false). The operations of the
// game's animator controller lead to: run on -> Run (from the ground, a pyramid, or on
// landing); run off -> Idle; idle -> Idle; somersault -> Salto, SaltoLoop until
// "ExitSaltoLoop", then Run / the given pyramid pose / Idle; the two-, left- and right-handed
// pyramid idles -> their pyramid states from anywhere on the ground or a pyramid, or on landing;
// the no-hand pyramid idle -> PyramidNoHand from a pyramid state (it fires no trigger, so from
// the ground it reads as "run off" and the figure stays in Idle, and a figure still in the air
// lands in Idle); run on after a fall -> Run. Cheering is entered only by playing it directly;
// bandsmen raise the weight of the arms-only layer "Drumming".

namespace gameplay {

/// Registers the cheerleader's motions, meshes and figure rig with the engine's libraries.
/// Call it at start-up, before a scene or an animation graph is loaded; calling it again does
/// nothing.
void RegisterCheerleaderContent();

}  // namespace gameplay
