#pragma once
// The leader of the player's group: idle until the group first moves after the start of play,
// then running for good.

#include "engine/scene/Ref.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/LeaderAnimState.h"
#include "gameplay/NavmeshAgent.h"

class CCheerleaderPlayer : public CCheerleaderBase {
    SCENE_COMPONENT(CCheerleaderPlayer)
public:
    using EAnimState = ELeaderAnimState;

    /// Starts in `Idle`.
    EAnimState CurrentAnimState = EAnimState::Idle;
    /// The group the leader belongs to, found among its ancestors on creation.
    engine::Ref<INavmeshAgent> GroupAgent;

protected:
    /// The base's creation step, the group and the ground idle.
    void OnCreated() override;
    /// Switches to `Run` once the group's agent moves after the start of play.
    void OnFrame() override;
};
