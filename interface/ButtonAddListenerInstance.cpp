/*
 * Keeps the button without an action until both the target object and the named operation exist,
 * then binds once and stops looking.
 */
#include "interface/ButtonAddListenerInstance.h"

#include "engine/scene/World.h"
#include "interface/WidgetSetup.h"
#include "library/FrameworkErrors.h"

void CButtonAddListenerInstance::OnCreated() {
    engine::UiButton& button = widget_setup::RequireOwn<engine::UiButton>(*this);
    // Iterating over the fields' addresses lets the message name the one that is empty.
    for (const std::string* field : {&TargetPath, &MethodName}) {
        if (field->empty()) {
            throw CSetupError(widget_setup::Where(*this) + ": " +
                              (field == &TargetPath ? "TargetPath" : "MethodName") + " is not set");
        }
    }
    Button = &button;
    button.Action.clear();
}

void CButtonAddListenerInstance::OnFrame() {
    if (IsBound) {
        return;
    }
    engine::UiButton* button = Button.Get();
    // The target only gates the binding; the operation itself is found by `MethodName`, and a
    // target destroyed later does not unbind the button.
    if (button == nullptr || GetWorld().FindObject(TargetPath) == nullptr ||
        !engine::UiButton::IsActionBound(MethodName)) {
        return;
    }
    button->Action = MethodName;
    IsBound = true;
}
