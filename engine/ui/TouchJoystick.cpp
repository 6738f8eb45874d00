/*
 * Turns pointer input into a direction each frame and places two widgets to match. OnFrame latches
 * held_ and origin_ on a press, then measures the drag from that origin and passes the result to
 * Input. Release is the way back to rest, for a lifted pointer and for disabling.
 */
#include "engine/ui/TouchJoystick.h"

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

void Show(const Ref<UiRect>& ref, bool shown, const SceneObject& self) {
    UiRect* rect = ref.Get();
    // Hiding the joystick's own object (or an ancestor) would switch the joystick off.
    if (rect != nullptr && !rect->Object().IsAncestorOf(self)) {
        rect->Object().SetActive(shown);
    }
}

}  // namespace

void TouchJoystick::SetGraphicsShown(bool shown) {
    graphics_shown_ = shown;
    ShowGraphics();
}

void TouchJoystick::ShowGraphics() {
    const bool shown = graphics_shown_ && held_;
    Show(Base, shown, Object());
    Show(Knob, shown, Object());
}

void TouchJoystick::Release() {
    held_ = false;
    direction_ = Vec2(0.0F);
    ShowGraphics();
}

void TouchJoystick::OnDisabled() {
    // When not held nothing is reported, which leaves a direction set elsewhere alone.
    if (held_) {
        Release();
        if (Runtime* rt = Runtime::Current()) {
            rt->GetInput().ReportJoystick(direction_);
        }
    }
}

void TouchJoystick::OnFrame() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        return;
    }
    Input& input = rt->GetInput();
    const Vec2 screen = rt->ScreenSize();
    if (input.PointerWentDown()) {
        held_ = true;
        origin_ = UiCanvasFit::WindowToCanvas(screen, input.PointerDownPosition());
        if (UiRect* base = Base.Get()) {
            base->SetCanvasPosition(origin_);
        }
    }
    if (!held_) {
        return;
    }
    // A press that also ended within this frame lands here, so it reports zero and does not show
    // the graphics.
    if (!input.PointerHeld()) {
        Release();
        input.ReportJoystick(direction_);
        return;
    }
    const Vec2 drag = UiCanvasFit::WindowToCanvas(screen, input.PointerPosition()) - origin_;
    const float radius = std::max(Radius, 1e-3F);
    const float length = glm::length(drag) / radius;
    // The cap below 1 keeps the divisor 1 - dead above zero.
    const float dead = std::clamp(DeadZone, 0.0F, 0.999F);
    if (length <= dead) {
        direction_ = Vec2(0.0F);
    } else {
        // With Radius 150 and DeadZone 0.1, a drag of 82.5 gives length 0.55 and out 0.45 / 0.9 =
        // 0.5.
        const float out = std::min((length - dead) / (1.0F - dead), 1.0F);
        direction_ = drag / glm::length(drag) * out;
    }
    // length counts radii, so drag / length is one radius long.
    const Vec2 knob = length > 1.0F ? drag / length : drag;
    if (UiRect* k = Knob.Get()) {
        k->SetCanvasPosition(origin_ + knob);
    }
    ShowGraphics();
    input.ReportJoystick(direction_);
}

}  // namespace engine
