/*
 * Runs callbacks by name through one process-wide table of signals. BindAction fills an entry; a
 * press goes from Press through IsPressable to RunAction, and the entry's signal calls the owner's
 * callback. Entries outlast their connections, so being bound is judged by listeners and not by
 * the presence of a name.
 */
#include "engine/ui/UiButton.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Map nodes stay in place, so binding other names inside an action never moves the signal
// that is emitting.
std::map<std::string, Signal<>, std::less<>>& Actions() {
    static std::map<std::string, Signal<>, std::less<>> actions;
    return actions;
}

}  // namespace

void UiButton::BindAction(std::string_view action, Component* owner,
                          std::function<void()> callback) {
    if (owner == nullptr || !callback) {
        UnbindAction(action);
        return;
    }
    auto& actions = Actions();
    auto it = actions.find(action);
    if (it == actions.end()) {
        // Only a new name builds a std::string; std::less<> lets the lookup above take the
        // string_view as it is.
        it = actions.try_emplace(std::string(action)).first;
    }
    it->second.DisconnectAll();
    it->second.Connect(*owner, std::move(callback));
}

void UiButton::UnbindAction(std::string_view action) {
    // Ends the connection but keeps the signal: the action being unbound may be the one
    // emitting.
    auto& actions = Actions();
    if (auto it = actions.find(action); it != actions.end()) {
        it->second.DisconnectAll();
    }
}

bool UiButton::IsActionBound(std::string_view action) {
    const auto& actions = Actions();
    const auto it = actions.find(action);
    return it != actions.end() && it->second.HasListeners();
}

bool UiButton::RunAction(std::string_view action) {
    auto& actions = Actions();
    const auto it = actions.find(action);
    if (it == actions.end() || !it->second.HasListeners()) {
        Log::Warning("UiButton: no operation is bound to the action '" + std::string(action) + "'");
        return false;
    }
    it->second.Emit();
    return true;
}

void UiButton::ClearActions() {
    // Destroys the signals themselves, so a running action would lose the one that is emitting.
    Actions().clear();
}

bool UiButton::IsPressable() const {
    // HitTest dereferences the UiRect unchecked and relies on this test for it.
    return Interactable && IsActiveAndEnabled() && Object().GetComponent<UiRect>() != nullptr;
}

bool UiButton::HitTest(const Vec2& canvas_point) const {
    if (!IsPressable()) {
        return false;
    }
    return Object().GetComponent<UiRect>()->HitTest(canvas_point);
}

bool UiButton::Press() {
    // An empty Action stops here, so RunAction logs no warning for it.
    if (!IsPressable() || Action.empty()) {
        return false;
    }
    return RunAction(Action);
}

}  // namespace engine
