#pragma once
/// A toggle: an on/off value flipped by a tap on its rectangle (`UiRect` on the same object),
/// with a graphic object shown only while it is on.
///
/// A change made by a tap or by `SetIsOn` shows or hides `Graphic`, emits `Changed` with the new
/// value, then runs `Action` from the button action table (`UiButton::BindAction`) when one is
/// named. Setting the value it already has does nothing.
/// The pointer dispatch (`UiPointerDispatch`) taps it; main thread only.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

class UiToggle : public Component {
    SCENE_COMPONENT(UiToggle)
public:
    /// Shown (made active) while the toggle is on, hidden while off. May be none.
    Ref<SceneObject> Graphic;
    /// Name of an action in the button action table run after each change; empty: none.
    std::string Action;
    /// A toggle that is not interactable ignores taps and hit tests (`SetIsOn` still works).
    bool Interactable = true;
    /// Emitted with the new value after each notifying change, before `Action` runs. Connect
    /// with an owner component (`Changed.Connect(*this, ...)`): the listener ends with it.
    Signal<bool> Changed;

    static void Bind(auto& b) {
        b.Field("IsOn", &UiToggle::is_on_)
            .Field("Graphic", &UiToggle::Graphic)
            .Field("Action", &UiToggle::Action)
            .Field("Interactable", &UiToggle::Interactable);
    }

    /// The current value.
    bool IsOn() const { return is_on_; }
    /// Sets the value; on a change shows or hides the graphic and, when `notify`, emits
    /// `Changed` and runs the action.
    void SetIsOn(bool on, bool notify = true);
    /// A tap: flips the value (notifying) when pressable. False when not pressable.
    bool Toggle();

    /// True when the toggle takes taps: interactable, enabled, its object active, with a
    /// `UiRect` on its object.
    bool IsPressable() const;
    /// True when pressable and `canvas_point` (canvas pixels) lies on its rectangle.
    bool HitTest(const Vec2& canvas_point) const;

protected:
    /// Shows or hides the graphic for the loaded value.
    void OnCreated() override { ShowGraphic(); }

private:
    void ShowGraphic();

    bool is_on_ = false;  // as set or loaded; read through IsOn()
};

}  // namespace engine
