#pragma once
/// What an input source and the window told the game during one frame, as a list of events:
/// the vocabulary of a session recording (`InputRecorder`) and its replay (`ReplayInputSource`).
///
/// Pointer and key events are what `Input`'s `Report...` calls take; window events are the
/// runtime's `SetScreenSize`, `SetFocused` and `SetPaused`; a command is a code the application
/// defines (a script pressing a menu button), given between two frames. Events carry no time of
/// their own: their order within the frame is the order they are applied in.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;
class Runtime;

struct InputEvent {
    enum class Kind : std::uint8_t {
        /// `value`: the pointer's position in pixels, y up.
        PointerDown = 1,
        PointerUp,
        PointerMove,
        /// `code`: the `Key`.
        KeyDown,
        KeyUp,
        /// `value`: the joystick direction as `Input::Joystick` reads it.
        Joystick,
        /// `code`: 1 when a keyboard is attached, else 0.
        Keyboard,
        /// `value`: the new screen size in pixels.
        Resize,
        /// `code`: 1 focused / paused, 0 not.
        Focus,
        Pause,
        /// `code`: the application's command.
        Command,
    };
    Kind kind = Kind::PointerMove;
    /// Given between the previous frame and this one, not in this frame's input phase (always
    /// so for a command; a window event sent while a frame was drawn).
    bool before_frame = false;
    Vec2 value{0.0F, 0.0F};
    std::uint8_t code = 0;

    /// True for the kinds that go to an `Input` (pointer, keys, joystick, keyboard).
    bool IsInput() const { return kind <= Kind::Keyboard; }
    /// True for resize, focus and pause.
    bool IsWindow() const { return kind >= Kind::Resize && kind <= Kind::Pause; }

    /// Applies an input event to `input` through its `Report...` calls (others do nothing).
    void ApplyTo(Input& input) const;
    /// Applies a window event to `runtime` (others do nothing).
    void ApplyTo(Runtime& runtime) const;
};

/// One frame of a session: its real time step and its events in order.
struct InputFrame {
    /// The real seconds the frame was run with (`Runtime::Frame`'s argument; the clock clamps
    /// it the same way again on replay).
    double delta_sec = 0.0;
    std::vector<InputEvent> events;
};

}  // namespace engine
