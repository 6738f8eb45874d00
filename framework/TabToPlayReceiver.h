#pragma once
// A full-screen touch surface that forwards the player's start gesture to the application core:
// every completed tap on it (`OnScreenTab`) and the first touch that lands on it
// (`OnScreenTouch`, once).
//
// The surface is the rectangle of the `engine::UiRect` on the same scene object, or the whole
// screen without one. It watches the primary pointer itself: a touch that goes down on the
// surface is the touch, and a touch that goes down and comes up on it is the tap. Nothing is
// forwarded while `CAppBase::Instance` reads none.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CTabToPlayReceiver : public engine::Component {
    SCENE_COMPONENT(CTabToPlayReceiver)
public:
    /// Set after the first forwarded touch; later touches are not forwarded.
    bool TouchOnlyOnce = false;

    /// The tap binding: forwards to the application core's `OnScreenTab`.
    void OnScreenTab();
    /// A pointer entered the surface (a finger touched it): the first time only, forwards to the
    /// application core's `OnScreenTouch`.
    void OnScreenTouchEnter();

    /// True when `screen_px` (window pixels, y up) lies on the surface.
    bool IsOnSurface(const engine::Vec2& screen_px) const;

protected:
    /// Turns this frame's primary pointer into the touch and the tap.
    void OnFrame() override;
    /// A touch begun before the surface was switched off is no tap.
    void OnDisabled() override { pointer_down_on_surface_ = false; }

private:
    bool pointer_down_on_surface_ = false;
};
