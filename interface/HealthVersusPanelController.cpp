/*
 * Switches a versus panel on and off and copies the level text into it. The health bars are only
 * checked for presence here; their values are not set.
 */
#include "interface/HealthVersusPanelController.h"

#include <string>

#include "interface/GameplayUIBase.h"
#include "interface/WidgetSetup.h"

void CHealthVersusPanelController::OnCreated() {
    widget_setup::Require(*this, Panel, "Panel");
    widget_setup::Require(*this, LeftHealthBar, "LeftHealthBar");
    widget_setup::Require(*this, RightHealthBar, "RightHealthBar");
    widget_setup::Require(*this, LevelText, "LevelText");
    Hide();
}

void CHealthVersusPanelController::Show() {
    std::string level;
    // Looked up on each call, so the panel repeats the level text as it stands at that moment; a
    // later change to it does not reach an open panel.
    if (const CGameplayUIBase* ui = CGameplayUIBase::Instance.Get()) {
        if (const engine::UiText* text = ui->LevelText.Get()) {
            level = text->Text;
        }
    }
    if (engine::UiText* text = LevelText.Get()) {
        text->Text = "Level " + level;
    }
    if (engine::SceneObject* panel = Panel.Get()) {
        panel->SetActive(true);
    }
}

void CHealthVersusPanelController::Hide() {
    if (engine::SceneObject* panel = Panel.Get()) {
        panel->SetActive(false);
    }
}

void CHealthVersusPanelController::OnFrame() {
    if (TestShow) {
        // Cleared first, so setting the flag once gives one `Show`.
        TestShow = false;
        Show();
    }
}
