/*
 * Places a handler between an engine button and the action the scene named for it. A press finds
 * `OnClick` through the shared action table, and listeners hear of it before the scene's action
 * runs.
 */
#include "interface/RoadButton.h"

#include "interface/WidgetSetup.h"

void CRoadButton::OnCreated() {
    engine::UiButton& button = widget_setup::RequireOwn<engine::UiButton>(*this);
    Button = &button;
    const std::string prefix = "CRoadButton#";
    const std::string own = prefix + std::to_string(InstanceId());
    // A clone copies the original's own action name: only an action the scene gave is kept.
    if (SceneAction.empty() && !button.Action.empty() && !button.Action.starts_with(prefix)) {
        SceneAction = button.Action;
    }
    // Must come after the scene's action was read above, since this overwrites it.
    button.Action = own;
    engine::UiButton::BindAction(own, this, [this] { OnClick(); });
}

void CRoadButton::SetInteractable(bool interactable) {
    if (engine::UiButton* button = Button.Get()) {
        button->Interactable = interactable;
    }
}

bool CRoadButton::IsInteractable() const {
    const engine::UiButton* button = Button.Get();
    return button != nullptr && button->Interactable;
}

// Does not look at `Interactable`, so a direct call works on a disabled button too.
void CRoadButton::OnClick() {
    Clicked.Emit();
    if (!SceneAction.empty()) {
        engine::UiButton::RunAction(SceneAction);
    }
}
