/*
 * Polls the ancestor group's navigation velocity each frame once play has started, and turns the
 * first non-zero reading into a single switch from idle to run; after that the frame step returns
 * at once.
 */
#include "gameplay/CheerleaderPlayer.h"

#include "engine/nav/NavAgent.h"

void CCheerleaderPlayer::OnCreated() {
    CCheerleaderBase::OnCreated();
    GroupAgent = Object().GetComponentInParent<INavmeshAgent>();
    Idle();
}

void CCheerleaderPlayer::OnFrame() {
    if (!IsGameStarted || CurrentAnimState != EAnimState::Idle) {
        return;
    }
    INavmeshAgent* group = GroupAgent.Get();
    const engine::NavAgent* agent = group != nullptr ? group->GetAgent() : nullptr;
    if (agent != nullptr && agent->Velocity() != engine::Vec3(0.0F)) {
        Run(true);
        CurrentAnimState = EAnimState::Run;
    }
}
