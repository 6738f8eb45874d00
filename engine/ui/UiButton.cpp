#include "engine/ui/UiButton.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

struct ActionBinding {
    Ref<Component> owner;
    std::function<void()> callback;
};

std::map<std::string, ActionBinding, std::less<>>& Actions() {
    static std::map<std::string, ActionBinding, std::less<>> actions;
    return actions;
}

}  // namespace

void UiButton::BindAction(std::string_view action, Component* owner,
                          std::function<void()> callback) {
    if (owner == nullptr || !callback) {
        UnbindAction(action);
        return;
    }
    Actions()[std::string(action)] = ActionBinding{Ref<Component>(owner), std::move(callback)};
}

void UiButton::UnbindAction(std::string_view action) {
    auto& actions = Actions();
    if (auto it = actions.find(action); it != actions.end()) {
        actions.erase(it);
    }
}

bool UiButton::IsActionBound(std::string_view action) {
    const auto& actions = Actions();
    const auto it = actions.find(action);
    return it != actions.end() && it->second.owner.Get() != nullptr;
}

bool UiButton::RunAction(std::string_view action) {
    auto& actions = Actions();
    const auto it = actions.find(action);
    if (it == actions.end() || it->second.owner.Get() == nullptr) {
        Log::Warning("UiButton: no operation is bound to the action '" + std::string(action) + "'");
        return false;
    }
    // A copy: the callback may rebind or unbind its own name.
    const std::function<void()> callback = it->second.callback;
    callback();
    return true;
}

void UiButton::ClearActions() {
    Actions().clear();
}

bool UiButton::IsPressable() const {
    return Interactable && IsActiveAndEnabled() && Object().GetComponent<UiRect>() != nullptr;
}

bool UiButton::HitTest(const Vec2& canvas_point) const {
    if (!IsPressable()) {
        return false;
    }
    return Object().GetComponent<UiRect>()->HitTest(canvas_point);
}

bool UiButton::Press() {
    if (!IsPressable() || Action.empty()) {
        return false;
    }
    return RunAction(Action);
}

UiButton* UiButton::TopmostAt(const World& world, const Vec2& canvas_point) {
    UiButton* top = nullptr;
    for (UiButton* b : world.FindAll<UiButton>()) {
        if (b->HitTest(canvas_point)) {
            top = b;
        }
    }
    return top;
}

}  // namespace engine
