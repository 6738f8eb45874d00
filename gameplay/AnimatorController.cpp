/*
 * Turns requests for a figure's animation into writes of hashed parameters on one animator, held
 * through a reference that is checked at every call. Booleans hold lasting states such as running
 * or a raised hand, while triggers ask for a single change and are withdrawn by a reset. The pose
 * methods that raise one hand boolean also lower the other two, because no current pose is stored
 * here.
 */
#include "gameplay/AnimatorController.h"

#include "engine/anim/AnimNameHash.h"

// Hashing the names once here lets the later calls pass integers instead of strings.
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

// Every operation below reads the animator afresh: the figure may outlive it (a broken or
// edited template), and then the operation does nothing.

void CAnimatorController::PlayRunAnim() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, true);
    }
}

void CAnimatorController::StopRunAnim() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, false);
    }
}

void CAnimatorController::PlayIdle() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, false);
        a->SetTrigger(IdleHash);
    }
}

void CAnimatorController::Salto() {
    if (engine::Animator* a = Animator.Get()) {
        // Pending triggers and lasting booleans are withdrawn before the somersault is requested,
        // so that an older request does not decide where the figure goes on landing.
        a->ResetTrigger(PyramidIdleHash);
        a->SetBool(TwoHandedIdleHash, false);
        a->SetBool(LeftHandedIdleHash, false);
        a->SetBool(RightHandedIdleHash, false);
        a->ResetTrigger(IdleHash);
        a->SetBool(RunHash, false);
        a->SetTrigger(SaltoTriggerHash);
    }
}

void CAnimatorController::ExitSalto() {
    if (engine::Animator* a = Animator.Get()) {
        // Nothing in this class lowers this boolean again; the graph does so whenever the
        // somersault trigger fires.
        a->SetBool(ExitSaltoHash, true);
    }
}

void CAnimatorController::ExitSaltotoRun() {
    if (engine::Animator* a = Animator.Get()) {
        // An idle request still pending would compete with the run that follows the landing.
        a->ResetTrigger(IdleHash);
        a->SetBool(RunHash, true);
        a->SetBool(ExitSaltoHash, true);
    }
}

// Leaves the run boolean alone, so a run switched on just before the call survives it.
void CAnimatorController::ResetValuesAfterFallFromTower() {
    if (engine::Animator* a = Animator.Get()) {
        a->ResetTrigger(PyramidIdleHash);
        a->SetBool(TwoHandedIdleHash, false);
        a->SetBool(LeftHandedIdleHash, false);
        a->SetBool(RightHandedIdleHash, false);
    }
}

void CAnimatorController::PlayTwoHandedPyramidIdle() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, false);
        a->SetTrigger(PyramidIdleHash);
        a->SetBool(TwoHandedIdleHash, true);
        a->SetBool(LeftHandedIdleHash, false);
        a->SetBool(RightHandedIdleHash, false);
    }
}

void CAnimatorController::PlayLeftHandedPyramidIdle() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, false);
        a->SetTrigger(PyramidIdleHash);
        a->SetBool(LeftHandedIdleHash, true);
        a->SetBool(RightHandedIdleHash, false);
        a->SetBool(TwoHandedIdleHash, false);
    }
}

void CAnimatorController::PlayRightHandedPyramidIdle() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, false);
        a->SetTrigger(PyramidIdleHash);
        a->SetBool(RightHandedIdleHash, true);
        a->SetBool(LeftHandedIdleHash, false);
        a->SetBool(TwoHandedIdleHash, false);
    }
}

void CAnimatorController::PlayNoHandedPyramidIdle() {
    if (engine::Animator* a = Animator.Get()) {
        a->SetBool(RunHash, false);
        // This pose fires no trigger: a pending pyramid trigger is withdrawn, and the three
        // lowered hand booleans alone mark it.
        a->ResetTrigger(PyramidIdleHash);
        a->SetBool(RightHandedIdleHash, false);
        a->SetBool(LeftHandedIdleHash, false);
        a->SetBool(TwoHandedIdleHash, false);
    }
}
