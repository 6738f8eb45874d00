#pragma once
// The leader of an AI group: idle until the first frame after the start of play, then running
// for good.

#include "gameplay/CheerleaderAIBase.h"
#include "gameplay/LeaderAnimState.h"

class CCheerleaderAIEnemy : public CCheerleaderAIBase {
    SCENE_COMPONENT(CCheerleaderAIEnemy)
public:
    using EAnimState = ELeaderAnimState;

    /// Starts in `Idle`.
    EAnimState CurrentAnimState = EAnimState::Idle;

protected:
    /// The base's creation step and the ground idle.
    void OnCreated() override;
    /// Switches to `Run` on the first frame after the start of play.
    void OnFrame() override;
};
