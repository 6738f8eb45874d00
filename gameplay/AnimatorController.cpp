#include "gameplay/AnimatorController.h"

#include "engine/anim/AnimNameHash.h"

CAnimatorController::CAnimatorController(engine::Animator& animator)
    : Animator(&animator),
      RunHash(engine::AnimNameHash("Run")),
      IdleHash(engine::AnimNameHash("Idle")),
      TwoHandedIdleHash(engine::AnimNameHash("TwoHandedIdle")),
      RightHandedIdleHash(engine::AnimNameHash("RightHandedIdle")),
      LeftHandedIdleHash(engine::AnimNameHash("LeftHandedIdle")),
      PyramidIdleHash(engine::AnimNameHash("PyramidIdle")),
      SaltoTriggerHash(engine::AnimNameHash("Salto")),
      ExitSaltoHash(engine::AnimNameHash("ExitSaltoLoop")) {}

void CAnimatorController::PlayRunAnim() {}

void CAnimatorController::StopRunAnim() {}

void CAnimatorController::PlayIdle() {}

void CAnimatorController::Salto() {}

void CAnimatorController::ExitSalto() {}

void CAnimatorController::ExitSaltotoRun() {}

void CAnimatorController::ResetValuesAfterFallFromTower() {}

void CAnimatorController::PlayTwoHandedPyramidIdle() {}

void CAnimatorController::PlayLeftHandedPyramidIdle() {}

void CAnimatorController::PlayRightHandedPyramidIdle() {}

void CAnimatorController::PlayNoHandedPyramidIdle() {}
