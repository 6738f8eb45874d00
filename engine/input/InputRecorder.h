#pragma once
/// Records what a session's input phases received, frame by frame, in the compact form of
/// `InputFrameCodec.h`: the time step, the pointer, keys, joystick and keyboard as the input
/// source left them, the window's resize, focus and pause, and the application's commands.
///
/// The runtime drives it (`Runtime::SetInputRecorder`): `BeginInputPhase` before its input
/// source polls, `EndInputPhase` after, `WindowEvent` from `SetScreenSize`, `SetFocused` and
/// `SetPaused`. It records whatever source is set, also when the source changes mid-run (a
/// script installs its own). The input is recorded as the smallest list of `Report...` calls
/// that takes the input from its state before the poll to its state after it (a drag's many
/// moves in one frame are one move), so a replay that makes those calls leaves every read of
/// `Input` as it was. A window event in the input phase cuts the list there, so the events keep
/// their order; one sent outside it (a window pumped while a frame is drawn) is recorded as
/// given before the next frame, and a command (`Command`) always is.
///
/// Costs a copy of `Input` and a few bytes per frame; an idle frame at an unchanged step is one
/// byte. The bytes grow for the recorder's lifetime (measured: about 4.6 bytes a frame with a
/// finger dragging the joystick, some 17 KB a minute at 60 frames a second).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFrameCodec.h"

namespace engine {

class InputRecorder {
public:
    /// The frame's input phase starts (after `Input::BeginFrame`).
    void BeginInputPhase(const Input& input);
    /// The phase ends: `input` as the source left it, `delta_sec` the real seconds the frame
    /// was run with (before the clock's clamping).
    void EndInputPhase(const Input& input, double delta_sec);
    /// A resize, focus or pause event (`e.IsWindow()`); `input` is the live input.
    void WindowEvent(InputEvent e, const Input& input);
    /// An application command given before the next frame.
    void Command(std::uint8_t code);

    /// The frames recorded so far (`InputFrameReader` reads them).
    const std::string& Bytes() const { return bytes_; }
    /// Frames recorded so far.
    std::int64_t FrameCount() const { return frames_; }

    /// Appends to `out` the `Report...` events that take `before` to `after` (both states of one
    /// frame: `after` is `before` with reports made since).
    static void AppendChanges(const Input& before, const Input& after,
                              std::vector<InputEvent>& out);

private:
    InputFrameWriter writer_;
    std::string bytes_;
    std::int64_t frames_ = 0;
    bool in_phase_ = false;
    Input snapshot_;
    InputFrame frame_;
    std::vector<InputEvent> before_next_;
};

}  // namespace engine
