/*
 * Keeps an on/off value and passes its changes on: taps enter through `Toggle`, code through
 * `SetIsOn`, and both end in the same change path.
 */
#include "engine/ui/UiToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiToggle::SetIsOn(bool on, bool notify) {
    if (on == is_on_) {
        return;
    }
    // Value and graphic are updated before anyone is told, so a listener that reads `IsOn` sees
    // the new state.
    is_on_ = on;
    ShowGraphic();
    if (!notify) {
        return;
    }
    Changed.Emit(on);
    if (!Action.empty()) {
        UiButton::RunAction(Action);
    }
}

bool UiToggle::Toggle() {
    if (!IsPressable()) {
        return false;
    }
    SetIsOn(!is_on_);
    return true;
}

bool UiToggle::IsPressable() const {
    return Interactable && IsActiveAndEnabled() && Object().GetComponent<UiRect>() != nullptr;
}

bool UiToggle::HitTest(const Vec2& canvas_point) const {
    return IsPressable() && Object().GetComponent<UiRect>()->HitTest(canvas_point);
}

void UiToggle::ShowGraphic() {
    if (SceneObject* graphic = Graphic.Get()) {
        graphic->SetActive(is_on_);
    }
}

}  // namespace engine
