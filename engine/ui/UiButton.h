#pragma once
/// A button: a named action and the rectangle (`UiRect` on the same object) that a press hits.
///
/// The action is a name, looked up when the button is pressed in the action table that every
/// button shares. Whoever offers operations to the interface binds them there, under their
/// names, with an owning component:
///
///     UiButton::BindAction("StartPlay", this, [this] { StartPlay(); });
///
/// Each name's binding is a connection of an `engine::Signal` (engine/core/Signal.h) that
/// belongs to its owner: once the owner is destroyed (a scene load, say) the action reads as
/// unbound and nothing is called, so a callback may capture its owner. Binding a name again
/// replaces the earlier binding; a callback may rebind or unbind its own name. The pointer
/// dispatch (`UiPointerDispatch`) finds the button under a tap and calls `Press`; it is also the
/// one hit test for the topmost widget under a point. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class UiButton : public Component {
    SCENE_COMPONENT(UiButton)
public:
    /// The name of the action a press runs (see `BindAction`). Empty runs nothing.
    std::string Action;
    /// A button that is not interactable ignores presses and hit tests.
    bool Interactable = true;

    static void Bind(auto& b) {
        b.Field("Action", &UiButton::Action).Field("Interactable", &UiButton::Interactable);
    }

    /// Binds `action` to `callback` for as long as `owner` lives (replacing an earlier binding
    /// of that name). A null owner or an empty callback removes the binding.
    static void BindAction(std::string_view action, Component* owner,
                           std::function<void()> callback);
    /// Removes the binding of `action`, if any.
    static void UnbindAction(std::string_view action);
    /// True while `action` is bound to a living owner.
    static bool IsActionBound(std::string_view action);
    /// Runs the action bound to `action`. False (and a warning naming the action) when it is
    /// unbound or its owner is gone.
    static bool RunAction(std::string_view action);
    /// Removes every binding (tests; never from inside an action).
    static void ClearActions();

    /// True when the button takes presses: interactable, enabled, its object active, with a
    /// `UiRect` on its object.
    bool IsPressable() const;
    /// True when pressable and `canvas_point` (canvas pixels) lies on its rectangle.
    bool HitTest(const Vec2& canvas_point) const;
    /// Runs `Action` when pressable; false when it is not, or the action did not run.
    bool Press();
};

}  // namespace engine
