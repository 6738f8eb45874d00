#pragma once
// A button of the engine UI with a click handler: the base of the menu buttons.
//
// On creation it takes over the `engine::UiButton` on its own object: the action the scene gave
// that button becomes `SceneAction`, and the button runs an action of its own (a name unique to
// this component) bound to `OnClick`. A click emits `Clicked`, then runs `SceneAction` when it
// is set, so a scene can still bind the button to an operation by name. (Each button adds its
// own name to the shared action table, which keeps names once their owners are gone.)
//
// Required: a `UiButton` on the same object (`CSetupError` naming the object otherwise).

#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"

class CRoadButton : public engine::Component {
    SCENE_COMPONENT(CRoadButton)
public:
    /// The operation run after `Clicked` (see `engine::UiButton::BindAction`); empty: none.
    std::string SceneAction;
    /// The button on the same object, found on creation.
    engine::Ref<engine::UiButton> Button;
    /// Emitted on every click, before `SceneAction` runs.
    engine::Signal<> Clicked;

    static void Bind(auto& b) { b.Field("SceneAction", &CRoadButton::SceneAction); }

    /// Sets whether the button takes presses.
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    /// What a press does: `Clicked`, then `SceneAction`. Callable directly (tests, scripts).
    virtual void OnClick();

protected:
    /// Finds the button and takes over its action.
    void OnCreated() override;
};
