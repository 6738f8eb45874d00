#pragma once
// The cheerleader figure as the engine's figure rig "Figure" (the rig a `FigureRenderer`
// draws unless told otherwise): 1.7 m tall, made of two legs, a skirt, a body, a head with hair
// and a ponytail, two arms and a pompon in each hand, posed by the figure pose.
//
// | part          | mesh       | slot                                |
// |---------------|------------|-------------------------------------|
// | "LegLeft"     | "Limb"     | 1 (main: skin)                      |
// | "LegRight"    | "Limb"     | 1                                   |
// | "Skirt"       | "Skirt"    | 0 (character: the group's colour)   |
// | "Body"        | "Cylinder" | 0                                   |
// | "Head"        | "Sphere"   | 1                                   |
// | "Hair"        | "Sphere"   | 2 (hair)                            |
// | "Ponytail"    | "Bead"     | 2                                   |
// | "ArmLeft"     | "Limb"     | 1                                   |
// | "ArmRight"    | "Limb"     | 1                                   |
// | "PomponLeft"  | "Pompon"   | 0                                   |
// | "PomponRight" | "Pompon"   | 0                                   |

#include "engine/render/FigureRig.h"

namespace gameplay {

/// Name of the rig registered by `RegisterCheerleaderRig`.
inline constexpr const char* kCheerleaderRigName = "Figure";

/// The rig described above.
engine::FigureRig CheerleaderRig();

/// Registers `CheerleaderRig()` with `engine::FigureRigLibrary`. Harmless to call again.
void RegisterCheerleaderRig();

}  // namespace gameplay
