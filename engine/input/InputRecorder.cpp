/*
 * Compares the input before and after a phase and records the report calls that lead from one
 * state to the other. BeginInputPhase takes a snapshot and pulls in events queued between frames;
 * EndInputPhase appends the differences and encodes the frame. A window event inside the phase
 * flushes the differences so far and renews the snapshot, while outside it is queued for the next
 * frame.
 */
#include "engine/input/InputRecorder.h"

#include <cstring>

namespace engine {

namespace {

// Bitwise, so a change from zero to minus zero is recorded and an unchanged NaN is not.
bool SameBits(Vec2 a, Vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The edges and hold of a pointer or a key, and the presses and releases that reach a wanted
// state: a press or release already seen this frame is not made again unless the wanted state
// needs another one.
struct Button {
    bool held = false;
    bool went_down = false;
    bool went_up = false;
};

template <class Down, class Up>
void Reach(Button now, Button wanted, bool pressed_again, Down down, Up up) {
    // Edges are flags, so a second press in one frame shows up through pressed_again, which the
    // pointer derives from a changed press position.
    const bool new_down = wanted.went_down && (!now.went_down || pressed_again);
    const bool new_up = wanted.went_up && !now.went_up;
    const auto press = [&] {
        down();
        now.went_down = now.went_down || !now.held;
        now.held = true;
    };
    const auto release = [&] {
        up();
        now.went_up = now.went_up || now.held;
        now.held = false;
    };
    if (now.held) {
        // A held button can't raise a down edge, so a new press needs a release first, even when
        // no new up edge is wanted.
        if (new_up || new_down) {
            release();
        }
        if (new_down) {
            press();
        }
        if (new_down && !wanted.held) {
            release();
        }
    } else {
        // From up, a tap gives press and release; press, release and press again within the phase
        // gives all three, since the button must end held.
        if (new_down) {
            press();
        }
        if (new_up && now.held) {
            release();
        }
        if (new_up && wanted.held) {
            press();
        }
    }
    // Settles the final hold when no new edge was needed, such as a second press at the same spot
    // after a tap already seen this frame.
    if (now.held && !wanted.held) {
        release();
    } else if (!now.held && wanted.held) {
        press();
    }
}

}  // namespace

void InputRecorder::AppendChanges(const Input& before, const Input& after,
                                  std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    // Follows the position a replay would have after the events so far, so a move is added just
    // when they don't end at the final position.
    Vec2 pos = before.PointerPosition();
    const auto pointer = [&](Kind kind, Vec2 at) {
        out.push_back(InputEvent{.kind = kind, .value = at});
        pos = at;
    };
    // Uses the raw reads, because a UI claim would otherwise hide presses from the recording.
    Reach(
        Button{before.RawPointerHeld(), before.RawPointerWentDown(), before.RawPointerWentUp()},
        Button{after.RawPointerHeld(), after.RawPointerWentDown(), after.RawPointerWentUp()},
        !SameBits(before.PointerDownPosition(), after.PointerDownPosition()),
        [&] { pointer(Kind::PointerDown, after.PointerDownPosition()); },
        [&] { pointer(Kind::PointerUp, after.PointerPosition()); });
    if (!SameBits(pos, after.PointerPosition())) {
        pointer(Kind::PointerMove, after.PointerPosition());
    }
    // Keys come out in enum order, not press order; Input keeps no order between keys, so its
    // reads don't change.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        const auto code = static_cast<std::uint8_t>(i);
        Reach(
            Button{before.KeyHeld(key), before.KeyWentDown(key), before.KeyWentUp(key)},
            Button{after.KeyHeld(key), after.KeyWentDown(key), after.KeyWentUp(key)}, false,
            [&] { out.push_back(InputEvent{.kind = Kind::KeyDown, .code = code}); },
            [&] { out.push_back(InputEvent{.kind = Kind::KeyUp, .code = code}); });
    }
    if (!SameBits(before.Joystick(), after.Joystick())) {
        out.push_back(InputEvent{.kind = Kind::Joystick, .value = after.Joystick()});
    }
    if (before.KeyboardAttached() != after.KeyboardAttached()) {
        out.push_back(InputEvent{.kind = Kind::Keyboard,
                                 .code = static_cast<std::uint8_t>(after.KeyboardAttached())});
    }
}

void InputRecorder::BeginInputPhase(const Input& input) {
    in_phase_ = true;
    snapshot_ = input;
    // EndInputPhase left frame_.events empty, so the swap puts queued events first and hands the
    // empty list back to the queue.
    frame_.events.swap(before_next_);
    before_next_.clear();
}

void InputRecorder::EndInputPhase(const Input& input, double delta_sec) {
    AppendChanges(snapshot_, input, frame_.events);
    frame_.delta_sec = delta_sec;
    writer_.Write(frame_, bytes_);
    frame_.events.clear();
    ++frames_;
    in_phase_ = false;
}

void InputRecorder::WindowEvent(InputEvent e, const Input& input) {
    if (in_phase_) {
        // What the source reported so far comes first, as it did.
        AppendChanges(snapshot_, input, frame_.events);
        // Without the new snapshot, the changes just written would be recorded again at the end of
        // the phase.
        snapshot_ = input;
        e.before_frame = false;
        frame_.events.push_back(e);
    } else {
        e.before_frame = true;
        before_next_.push_back(e);
    }
}

void InputRecorder::Command(std::uint8_t code) {
    // Queued even when called during an input phase, so it then belongs to the following frame.
    before_next_.push_back(
        InputEvent{.kind = InputEvent::Kind::Command, .before_frame = true, .code = code});
}

}  // namespace engine
