/*
 * Turns a wanted joystick direction into pointer reports queued for one frame of a scripted input.
 * Hold picks the press point and DragPoint computes where the pointer must go. No state is kept
 * here: Hold and Release read whether the pointer is down when called, not when the frame plays.
 */
#include "game/StickGesture.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/UiCanvasFit.h"

namespace game {

engine::Vec2 StickGesture::DragPoint(engine::Vec2 screen_px, engine::Vec2 origin_px,
                                     const engine::TouchJoystick* joystick,
                                     engine::Vec2 direction) {
    const float length = glm::length(direction);
    // NaN or infinite parts read as no direction, as a finger could never give them.
    if (!std::isfinite(length) || length <= 0.0F) {
        return origin_px;
    }
    const float radius = joystick != nullptr ? std::max(joystick->Radius, 1e-3F) : 150.0F;
    // Staying below 1 leaves a range for the wanted length to act on.
    const float dead = joystick != nullptr ? std::clamp(joystick->DeadZone, 0.0F, 0.999F) : 0.0F;
    // The joystick rescales the drag's share of the radius from the dead zone's edge to 1;
    // this is the inverse of that rescale.
    const float wanted = std::min(length, 1.0F);
    // With dead zone 0.2 and length 0.5 the share is 0.2 + 0.5 * 0.8 = 0.6, or 90 canvas pixels at
    // radius 150.
    const float share = dead + wanted * (1.0F - dead);
    const engine::Vec2 origin_canvas = engine::UiCanvasFit::WindowToCanvas(screen_px, origin_px);
    const engine::Vec2 to_canvas = origin_canvas + direction / length * (share * radius);
    return engine::UiCanvasFit::CanvasToWindow(screen_px, to_canvas);
}

void StickGesture::Hold(engine::ScriptedInput& input, std::int64_t frame, engine::Runtime& runtime,
                        const engine::TouchJoystick* joystick, engine::Vec2 direction) {
    const engine::Vec2 screen = runtime.ScreenSize();
    const engine::Input& now = runtime.GetInput();
    const bool down = now.RawPointerHeld();
    const engine::Vec2 origin = down ? now.PointerDownPosition() : screen * 0.5F;
    const engine::Vec2 at = DragPoint(screen, origin, joystick, direction);
    // Captured by value, since the callback may outlive this call.
    input.At(frame, [down, origin, at](engine::Input& in) {
        if (!down) {
            in.ReportPointerDown(origin);
        }
        in.ReportPointerMove(at);
    });
}

void StickGesture::Release(engine::ScriptedInput& input, std::int64_t frame,
                           engine::Runtime& runtime) {
    if (!runtime.GetInput().RawPointerHeld()) {
        return;
    }
    // The position is read when the callback runs, so earlier moves count.
    input.At(frame, [](engine::Input& in) { in.ReportPointerUp(in.PointerPosition()); });
}

}  // namespace game
