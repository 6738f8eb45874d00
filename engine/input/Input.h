#pragma once
/// Input of one frame: the primary pointer (first touch, or the mouse), keyboard keys and the
/// on-screen joystick's direction.
///
/// A backend (the window, a script in tests, the autopilot) reports raw events during the
/// frame's input phase through the `Report...` calls; `BeginFrame` clears the previous frame's
/// edges first. Edges are kept even when a press and its release arrive in the same frame (a
/// quick tap is "went down" and "went up" on one frame). Positions are in window pixels with
/// the origin at the bottom-left and y up.
///
/// The UI may claim a pointer gesture (`ClaimPointer`, done by the pointer dispatch when a press
/// starts on a button): from then until the pointer is up again the game's reads
/// (`PointerWentDown`, `PointerHeld`, `PointerWentUp`) are false, so a tap on a button is no
/// touch of the game. The `RawPointer...` reads always give the pointer as reported.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Keyboard keys the game's test commands use.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftCommand,
    RightCommand,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    /// Clears last frame's edges; held state and positions carry over.
    void BeginFrame();

    // ---- Reported by a backend during the input phase ----
    void ReportPointerDown(Vec2 pos_px);
    void ReportPointerMove(Vec2 pos_px);
    void ReportPointerUp(Vec2 pos_px);
    void ReportKeyDown(Key key);
    void ReportKeyUp(Key key);
    /// Sets the joystick direction (length 0..1; longer vectors are scaled down to 1).
    void ReportJoystick(Vec2 direction);
    /// Whether a keyboard is attached; test commands act only then. Default false.
    void SetKeyboardAttached(bool attached) { keyboard_attached_ = attached; }

    // ---- The UI's claim on the pointer ----
    /// Claims the current pointer gesture for the UI until the pointer is up (the claim ends at
    /// the first `BeginFrame` that finds it up). Does nothing when the pointer is neither down
    /// nor went up this frame.
    void ClaimPointer();
    /// True while the UI holds the current gesture.
    bool PointerClaimed() const { return pointer_claimed_; }
    /// The pointer went down this frame, claimed or not.
    bool RawPointerWentDown() const { return pointer_went_down_; }
    /// The pointer is down now, claimed or not.
    bool RawPointerHeld() const { return pointer_held_; }
    /// The pointer went up this frame, claimed or not.
    bool RawPointerWentUp() const { return pointer_went_up_; }
    /// Where the latest press started, in pixels, y up ((0, 0) before any press).
    Vec2 PointerDownPosition() const { return pointer_down_pos_; }

    // ---- Read by the game ----
    /// The primary pointer went down this frame (false while the UI claims it).
    bool PointerWentDown() const { return pointer_went_down_ && !pointer_claimed_; }
    /// The primary pointer is down now (it may have gone up later this frame); false while the
    /// UI claims it.
    bool PointerHeld() const { return pointer_held_ && !pointer_claimed_; }
    /// The primary pointer went up this frame (false while the UI claims it).
    bool PointerWentUp() const { return pointer_went_up_ && !pointer_claimed_; }
    /// Last reported pointer position in pixels, y up.
    Vec2 PointerPosition() const { return pointer_pos_; }
    /// The key went down this frame.
    bool KeyWentDown(Key key) const { return keys_[Index(key)].went_down; }
    /// The key is held now.
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    /// The key went up this frame.
    bool KeyWentUp(Key key) const { return keys_[Index(key)].went_up; }
    bool KeyboardAttached() const { return keyboard_attached_; }
    /// Joystick direction, length 0..1.
    Vec2 Joystick() const { return joystick_; }

private:
    struct KeyState {
        bool held = false;
        bool went_down = false;
        bool went_up = false;
    };
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    bool pointer_held_ = false;
    bool pointer_went_down_ = false;
    bool pointer_went_up_ = false;
    bool pointer_claimed_ = false;
    Vec2 pointer_pos_{0.0F, 0.0F};
    Vec2 pointer_down_pos_{0.0F, 0.0F};
    Vec2 joystick_{0.0F, 0.0F};
    bool keyboard_attached_ = false;
};

/// A source of input events, polled once per frame in the input phase.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Reports this frame's events to `input`. `frame` is the clock's frame count (from 1).
    virtual void Poll(Input& input, std::int64_t frame) = 0;
};

/// Input from a script: actions bound to frame numbers, for tests and headless runs.
///
///     ScriptedInput script;
///     script.At(10, [](Input& in) { in.ReportPointerDown({100, 200}); });
///     script.Tap(20, {100, 200});        // down and up on frame 20
///     script.HoldKey(30, 35, Key::C);    // held from frame 30, released on frame 35
class ScriptedInput final : public InputSource {
public:
    using Action = std::function<void(Input&)>;
    /// Runs `action` in the input phase of `frame`. Actions of one frame run in the order added.
    ScriptedInput& At(std::int64_t frame, Action action);
    /// Pointer down and up at `pos_px` on `frame`.
    ScriptedInput& Tap(std::int64_t frame, Vec2 pos_px);
    /// Pointer down on `from`, moved linearly to `to_px`, up on frame `until`.
    ScriptedInput& Drag(std::int64_t from, std::int64_t until, Vec2 from_px, Vec2 to_px);
    /// Key down on `from`, up on `until`.
    ScriptedInput& HoldKey(std::int64_t from, std::int64_t until, Key key);
    /// Joystick set to `direction` on `from` and back to zero on `until`.
    ScriptedInput& HoldJoystick(std::int64_t from, std::int64_t until, Vec2 direction);

    void Poll(Input& input, std::int64_t frame) override;
    /// Frame of the last scripted action (0 when empty).
    std::int64_t LastFrame() const;

private:
    struct Entry {
        std::int64_t frame;
        std::uint64_t seq;
        Action action;
    };
    std::vector<Entry> entries_;
    std::uint64_t next_seq_ = 0;
    bool sorted_ = true;
};

}  // namespace engine
