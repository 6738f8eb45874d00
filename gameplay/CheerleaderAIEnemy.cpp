/*
 * Shows the ground idle on creation, then switches once to running when play has started.
 */
#include "gameplay/CheerleaderAIEnemy.h"

void CCheerleaderAIEnemy::OnCreated() {
    CCheerleaderBase::OnCreated();
    Idle();
}

void CCheerleaderAIEnemy::OnFrame() {
    if (IsGameStarted && CurrentAnimState == EAnimState::Idle) {
        Run(true);
        CurrentAnimState = EAnimState::Run;
    }
}
