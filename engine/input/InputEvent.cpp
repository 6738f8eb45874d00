/*
 * Dispatches a recorded event to the call it stands for, on either the input state or the runtime.
 * Each overload ignores the kinds it doesn't handle, so a caller can offer an event to both; a
 * command passes through both without effect and is left to the application.
 */
#include "engine/input/InputEvent.h"

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

void InputEvent::ApplyTo(Input& input) const {
    switch (kind) {
        case Kind::PointerDown:
            input.ReportPointerDown(value);
            break;
        case Kind::PointerUp:
            input.ReportPointerUp(value);
            break;
        case Kind::PointerMove:
            input.ReportPointerMove(value);
            break;
        case Kind::KeyDown:
            // The code is cast without a range check and Input uses it as an array index, so it
            // must be below Key::Count.
            input.ReportKeyDown(static_cast<Key>(code));
            break;
        case Kind::KeyUp:
            input.ReportKeyUp(static_cast<Key>(code));
            break;
        case Kind::Joystick:
            input.ReportJoystick(value);
            break;
        case Kind::Keyboard:
            input.SetKeyboardAttached(code != 0);
            break;
        default:
            break;
    }
}

void InputEvent::ApplyTo(Runtime& runtime) const {
    switch (kind) {
        case Kind::Resize:
            runtime.SetScreenSize(value);
            break;
        case Kind::Focus:
            runtime.SetFocused(code != 0);
            break;
        case Kind::Pause:
            runtime.SetPaused(code != 0);
            break;
        default:
            break;
    }
}

}  // namespace engine
