#pragma once
// The finger on the on-screen joystick, for scripts and the player bot: it goes down in the
// middle of the screen and drags so that the joystick reads a given direction, and stays down
// until it is released. Gestures are scheduled on a scripted input for the next frame, so they
// reach the game through the same pointer reports as a real finger; whether the finger is down
// is the runtime's input, so one script's finger can be moved or lifted by the next.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
class ScriptedInput;
class TouchJoystick;
}  // namespace engine

namespace game {

class StickGesture {
public:
    /// On `frame`: the finger goes down mid-screen (unless the pointer is down already, when it
    /// keeps its press point) and moves so that `joystick` reads `direction` (joystick axes,
    /// each in [-1, 1]; a longer vector reads as length 1, a zero one, or one with a NaN or
    /// infinite part, as 0). Without a joystick the drag takes a radius of 150 canvas pixels and
    /// no dead zone.
    static void Hold(engine::ScriptedInput& input, std::int64_t frame, engine::Runtime& runtime,
                     const engine::TouchJoystick* joystick, engine::Vec2 direction);
    /// On `frame`: the finger goes up where it is. Nothing when the pointer is not down.
    static void Release(engine::ScriptedInput& input, std::int64_t frame, engine::Runtime& runtime);

    /// Where the finger must be, window pixels, for `joystick` to read `direction` with the
    /// press at `origin_px` on a screen of `screen_px` (see `Hold`).
    static engine::Vec2 DragPoint(engine::Vec2 screen_px, engine::Vec2 origin_px,
                                  const engine::TouchJoystick* joystick, engine::Vec2 direction);
};

}  // namespace game
