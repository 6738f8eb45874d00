#pragma once
// Drives a figure's animator through the parameters every character animator offers: "Run"
// (bool), "Idle" (trigger), "Salto" (trigger), "ExitSaltoLoop" (bool), "PyramidIdle" (trigger),
// "TwoHandedIdle", "LeftHandedIdle", "RightHandedIdle" (bools). One per figure, owned by it.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"

class CAnimatorController {
public:
    /// Drives `animator`; computes the parameter hashes.
    explicit CAnimatorController(engine::Animator& animator);

    /// The figure's animator.
    engine::Ref<engine::Animator> Animator;
    /// Hashes of the parameter names (`engine::AnimNameHash`).
    std::int32_t RunHash = 0;
    std::int32_t IdleHash = 0;
    std::int32_t TwoHandedIdleHash = 0;
    std::int32_t RightHandedIdleHash = 0;
    std::int32_t LeftHandedIdleHash = 0;
    std::int32_t PyramidIdleHash = 0;
    std::int32_t SaltoTriggerHash = 0;
    std::int32_t ExitSaltoHash = 0;

    /// "Run" = true.
    void PlayRunAnim();
    /// "Run" = false.
    void StopRunAnim();
    /// "Run" = false; set "Idle".
    void PlayIdle();
    /// Clears the pyramid poses, "Idle" and "Run"; sets "Salto".
    void Salto();
    /// "ExitSaltoLoop" = true.
    void ExitSalto();
    /// Reset "Idle"; "Run" = true; "ExitSaltoLoop" = true.
    void ExitSaltotoRun();
    /// Reset "PyramidIdle"; the three hand bools false.
    void ResetValuesAfterFallFromTower();
    /// The pyramid poses: "Run" = false, then "PyramidIdle" set (reset for no hand) and the
    /// hand bools for the pose.
    void PlayTwoHandedPyramidIdle();
    void PlayLeftHandedPyramidIdle();
    void PlayRightHandedPyramidIdle();
    void PlayNoHandedPyramidIdle();
};
