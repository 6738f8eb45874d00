#pragma once
/// A floating on-screen joystick: a press anywhere the UI does not claim starts it where the
/// finger is; dragging gives a direction.
///
/// Each frame, early (before the game's per-frame hooks read input):
/// - a press that went down for the game (`Input::PointerWentDown`; presses the UI claimed for
///   a button never reach it) starts the joystick at the press point: `Base` moves there;
/// - while the pointer is held, the direction is the drag from that point divided by `Radius`
///   (canvas pixels), at most 1 long. Inside `DeadZone` (a share of the radius) it is 0; beyond
///   it the length is rescaled so that it grows from 0 at the dead zone's edge to 1 at the
///   radius. `Knob` follows the finger, held within the radius. The direction is reported to
///   the input (`Input::ReportJoystick`) every frame while held;
/// - on release the direction is 0, reported once, then the joystick reports nothing until the
///   next press (so a script or bot may set the input's joystick meanwhile).
/// `Base` and `Knob` are shown (made active) only while held and when graphics are shown. Put
/// this component on an object of its own, not on the base or the knob (they are hidden).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class UiRect;

class TouchJoystick : public Component {
    SCENE_COMPONENT(TouchJoystick)
public:
    /// Canvas pixels of drag that give full length.
    float Radius = 150.0F;
    /// Share of `Radius`, 0..1, within which the direction is 0.
    float DeadZone = 0.1F;
    /// Moved to where a press starts. May be none.
    Ref<UiRect> Base;
    /// Follows the finger within the radius. May be none.
    Ref<UiRect> Knob;

    static void Bind(auto& b) {
        b.Field("Radius", &TouchJoystick::Radius)
            .Field("DeadZone", &TouchJoystick::DeadZone)
            .Field("Base", &TouchJoystick::Base)
            .Field("Knob", &TouchJoystick::Knob)
            .Field("GraphicsShown", &TouchJoystick::graphics_shown_);
    }

    /// Early, so the game's hooks of the same frame read this frame's direction.
    int ExecutionOrder() const override { return -1000; }

    /// Shows or hides the base and knob (they still show only while held).
    void SetGraphicsShown(bool shown);
    bool GraphicsShown() const { return graphics_shown_; }
    /// The direction of this frame, length 0..1.
    Vec2 Direction() const { return direction_; }
    /// True while a press drives the joystick.
    bool IsHeld() const { return held_; }
    /// Where the current (or last) press started, canvas pixels.
    Vec2 Origin() const { return origin_; }

protected:
    void OnCreated() override { ShowGraphics(); }
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ShowGraphics();
    void Release();

    bool graphics_shown_ = true;  // as set or loaded; read through GraphicsShown()
    bool held_ = false;
    Vec2 origin_{0.0F};
    Vec2 direction_{0.0F};
};

}  // namespace engine
