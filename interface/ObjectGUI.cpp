/*
 * Checks the template on creation, makes one button from it before the first frame, and keeps a
 * reference so that the button can be removed with its owner.
 */
#include "interface/ObjectGUI.h"

#include "engine/scene/World.h"
#include "interface/WidgetSetup.h"
#include "library/FrameworkErrors.h"

void CObjectGUI::OnCreated() {
    widget_setup::Require(*this, ButtonTemplate, "ButtonTemplate");
    widget_setup::Require(*this, Canvas, "Canvas");
    // An active template would be created, without its target, the moment it is cloned.
    if (ButtonTemplate->ActiveSelf() ||
        ButtonTemplate->GetComponent<CObjectButtonAttacher>() == nullptr) {
        throw CSetupError(widget_setup::Where(*this) + ": ButtonTemplate '" +
                          ButtonTemplate->Path() +
                          "' must be an inactive object with a CObjectButtonAttacher");
    }
}

void CObjectGUI::OnBeforeFirstFrame() {
    engine::SceneObject* source = ButtonTemplate.Get();
    engine::SceneObject* canvas = Canvas.Get();
    if (source == nullptr || canvas == nullptr) {
        return;
    }
    engine::SceneObject* clone = GetWorld().Clone(*source, canvas);
    clone->SetName(Object().Name() + "Button");
    auto* button = clone->GetComponent<CObjectButtonAttacher>();
    // The target has to be set while the clone is inactive, since the button requires it on
    // creation, which activation sets off.
    button->Target = &Object();
    button->Offset = Offset;
    // An empty action leaves the one from the template in place.
    if (!SceneAction.empty()) {
        button->SceneAction = SceneAction;
    }
    Button = button;
    clone->SetActive(true);
}

void CObjectGUI::OnDestroyed() {
    CObjectButtonAttacher* button = Button.Get();
    // The button may already be gone or on its way out, for example when the whole scene is torn
    // down.
    if (button != nullptr && !button->Object().IsBeingDestroyed()) {
        button->Object().Destroy();
    }
}
