#pragma once
// The game's own gameplay UI. It adds the race displays on top of the framework's interface:
// so far the level's remaining play time; its achievement and win-particle operations are the
// base's.

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "interface/GameplayUIBase.h"

class CProductSpecificGamePlayUI : public CGameplayUIBase {
    SCENE_COMPONENT(CProductSpecificGamePlayUI)
public:
    /// Per-scene setting: the text showing the remaining play time; may be none (nothing shows).
    engine::Ref<engine::UiText> GameTimeText;

    static void Bind(auto& b) {
        CGameplayUIBase::Bind(b);
        b.Field("GameTimeText", &CProductSpecificGamePlayUI::GameTimeText);
    }

    /// The base's banner for `successive_hit_count`.
    void ShowAchivement(int successive_hit_count) override {
        CGameplayUIBase::ShowAchivement(successive_hit_count);
    }
    /// Shows the level's remaining play time, whole seconds, in `GameTimeText` when it is set.
    void SetGameTimeText(int seconds) {
        if (engine::UiText* text = GameTimeText.Get()) {
            text->Text = std::to_string(seconds);
        }
    }
    /// The base's win particles.
    void InitWinParticles(bool rel_to_cam) override {
        CGameplayUIBase::InitWinParticles(rel_to_cam);
    }

protected:
    /// The base's creation step.
    void OnCreated() override { CGameplayUIBase::OnCreated(); }
};
