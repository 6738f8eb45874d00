#pragma once
// The game's own gameplay UI. It adds the race displays on top of the framework's interface;
// so far it only passes its achievement and win-particle operations on to the base.

#include "interface/GameplayUIBase.h"

class CProductSpecificGamePlayUI : public CGameplayUIBase {
    SCENE_COMPONENT(CProductSpecificGamePlayUI)
public:
    /// The base's banner for `successive_hit_count`.
    void ShowAchivement(int successive_hit_count) override {
        CGameplayUIBase::ShowAchivement(successive_hit_count);
    }
    /// Shows the level's remaining play time, whole seconds.
    void SetGameTimeText(int /*seconds*/) {}
    /// The base's win particles.
    void InitWinParticles(bool rel_to_cam) override {
        CGameplayUIBase::InitWinParticles(rel_to_cam);
    }

protected:
    /// The base's creation step.
    void OnCreated() override { CGameplayUIBase::OnCreated(); }
};
