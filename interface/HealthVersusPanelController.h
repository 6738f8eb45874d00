#pragma once
// A versus panel: two health bars side by side, hidden on creation. `Show` shows it with its
// level text reading "Level " followed by the gameplay UI's level text (just "Level " without a
// gameplay UI or its text).
//
// Required: `Panel`, `LeftHealthBar`, `RightHealthBar` and `LevelText` (`CSetupError` naming the
// object otherwise).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "interface/HealthBarUI.h"

class CHealthVersusPanelController : public engine::Component {
    SCENE_COMPONENT(CHealthVersusPanelController)
public:
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<CHealthBarUI> LeftHealthBar;
    engine::Ref<CHealthBarUI> RightHealthBar;
    engine::Ref<engine::UiText> LevelText;
    /// One-shot test trigger: `Show` in the next frame, then cleared.
    bool TestShow = false;

    static void Bind(auto& b) {
        b.Field("Panel", &CHealthVersusPanelController::Panel)
            .Field("LeftHealthBar", &CHealthVersusPanelController::LeftHealthBar)
            .Field("RightHealthBar", &CHealthVersusPanelController::RightHealthBar)
            .Field("LevelText", &CHealthVersusPanelController::LevelText)
            .Field("TestShow", &CHealthVersusPanelController::TestShow);
    }

    /// Shows the panel and sets its level text.
    void Show();
    void Hide();

protected:
    void OnCreated() override;
    void OnFrame() override;
};
