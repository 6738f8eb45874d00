#pragma once
/// The built-in animation graphs, found by name (`Animator::Graph`).
///
/// "Cheerleader": every figure of the game (leaders, neutrals, pyramid members, bandsmen,
/// spectators).
///
/// Parameters: "Run" (boolean), "Idle" (trigger), "Salto" (trigger), "ExitSaltoLoop"
/// (boolean), "PyramidIdle" (trigger), "TwoHandedIdle", "LeftHandedIdle", "RightHandedIdle"
/// (booleans). All booleans start false. Firing "Salto" sets "ExitSaltoLoop" to false, so that
/// each somersault waits for its own exit even though the game never lowers that flag; an exit
/// raised in the same frame as the fire (after it) still counts.
///
/// Layer 0 "Base" states: "Idle" (default, breathing, 2.4 s loop), "Run" (0.6 s stride loop),
/// "Salto" (0.2 s take-off, one-shot), "SaltoLoop" (0.4 s turn loop), "PyramidTwoHanded",
/// "PyramidLeftHanded", "PyramidRightHanded", "PyramidNoHand" (1.2 s loops), "Cheering"
/// (0.8 s loop, entered only by `Animator::Play`). Below, "pyramid" means the four pyramid
/// states, "airborne" means "Salto" and "SaltoLoop", and the pyramid pose "by the hands" is
/// the first of: "TwoHandedIdle" true -> PyramidTwoHanded; "LeftHandedIdle" true ->
/// PyramidLeftHanded; "RightHandedIdle" true -> PyramidRightHanded; otherwise PyramidNoHand.
///
/// Transitions, tried in this order (every blend 0.15 s):
///  1. any state, "Salto" fired -> Salto.
///  2. Salto, once its take-off has played -> SaltoLoop.
///  3. SaltoLoop, "ExitSaltoLoop" and "Run" true -> Run.
///  4. SaltoLoop, "ExitSaltoLoop" true and "PyramidIdle" fired -> the pyramid pose by the hands.
///  5. SaltoLoop, "ExitSaltoLoop" true -> Idle.
///  6. any state but airborne, "PyramidIdle" fired -> the pyramid pose by the hands.
///  7. any state but airborne, "Idle" fired -> Idle.
///  8. Idle, Cheering or pyramid, "Run" true -> Run.
///  9. Run, "Run" false -> Idle.
/// 10. pyramid -> the pyramid pose by the hands (so clearing every hand shows PyramidNoHand).
/// Airborne states ignore "Idle" and "PyramidIdle": a pending "PyramidIdle" (the pose a
/// figure was given while flying onto a pyramid) is taken up on landing (rule 4).
///
/// The operations of the game's animator controller therefore lead to: run on -> Run (from
/// the ground, a pyramid, or on landing); run off -> Idle; idle -> Idle; somersault -> Salto,
/// SaltoLoop until "ExitSaltoLoop", then Run / the given pyramid pose / Idle; the two-, left-
/// and right-handed pyramid idles -> their pyramid states from anywhere on the ground or a
/// pyramid, or on landing; the no-hand pyramid idle -> PyramidNoHand from a pyramid state (it
/// fires no trigger, so from the ground it reads as "run off" and the figure stays in Idle,
/// and a figure still in the air lands in Idle); run on after a fall -> Run.
///
/// Layer 1 "Drumming": one state "Drumming" (0.5 s loop, arms only), weight 0 at the start.
/// Bandsman figures raise its weight to blend the drum beating into the arms.

#include <string_view>

#include "engine/anim/AnimGraph.h"

namespace engine {

class AnimGraphLibrary {
public:
    /// The built-in graph named `name`, or nullptr. Valid for the whole run.
    static const AnimGraph* Find(std::string_view name);
    /// The "Cheerleader" graph described above.
    static const AnimGraph& Cheerleader();
};

}  // namespace engine
