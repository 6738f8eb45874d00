#pragma once
// The cheerleader's procedural motions, registered with the engine's motion library under the
// names the animation graph `assets/anim/Cheerleader.json` plays. Each turns a normalised time
// into a figure pose; the periodic ones repeat exactly over [0, 1).
//
// | name                 | pose                                                              |
// |----------------------|-------------------------------------------------------------------|
// | "Idle"               | standing, gentle breathing; arms hang                              |
// | "Run"                | one stride: legs swing +-35 in turn, arms against them, lean 12    |
// | "SaltoStart"         | somersault take-off (one-shot): tucks, throws the arms up, starts  |
// |                      | the turn (spin 0 to 60) and rises                                  |
// | "SaltoLoop"          | one tucked turn: spin 60 -> 420 (written modulo 360), raised about |
// |                      | 0.35 m so the turning figure clears its feet                       |
// | "PyramidTwoHanded"   | on a pyramid, both arms up (raise about 170), swaying slightly     |
// | "PyramidLeftHanded"  | left arm up, right arm at the side                                 |
// | "PyramidRightHanded" | right arm up, left arm at the side                                 |
// | "PyramidNoHand"      | carrying others: both arms held forward (swing about 70)           |
// | "Cheering"           | spectator: arms pumping between raise 110 and 170, small hops      |
// | "Drumming"           | arms forward over the drum (raise 20), beating in turn (swing      |
// |                      | 50 +- 20); meant for an arms-only layer                            |

namespace gameplay {

/// Registers the motions above with `engine::MotionLibrary`. Harmless to call again.
void RegisterCheerleaderMotions();

}  // namespace gameplay
