#include "engine/ui/UiToggle.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiToggle::SetIsOn(bool on, bool notify) {
    if (on == is_on_) {
        return;
    }
    is_on_ = on;
    ShowGraphic();
    if (!notify) {
        return;
    }
    if (handler_ && handler_owner_.Get() != nullptr) {
        // A copy: the handler may replace itself.
        const std::function<void(bool)> handler = handler_;
        handler(on);
    }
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

void UiToggle::SetHandler(Component* owner, std::function<void(bool)> handler) {
    if (owner == nullptr || !handler) {
        handler_owner_ = Ref<Component>();
        handler_ = nullptr;
        return;
    }
    handler_owner_ = Ref<Component>(owner);
    handler_ = std::move(handler);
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
