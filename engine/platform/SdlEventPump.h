#pragma once
/// Turns SDL2's event queue into the game's input and window state.
///
/// Each `Pump` drains every event queued since the last one:
/// - the mouse's left button and motion, and touch fingers, become the primary pointer:
///   positions in drawable pixels with the origin at the bottom-left and y up (the centre of the
///   pixel under the mouse), so HiDPI windows report in the pixels the renderer draws. The first
///   finger down is the pointer until it lifts; other fingers are ignored. Mouse events that
///   SDL makes up from touches are ignored, so a touch counts once;
/// - keys become `engine::Key`s by their key code (the letter printed on the key, whatever the
///   layout); auto-repeat and keys the game does not know are ignored. The keyboard reads as
///   attached;
/// - a resize sets the live runtime's screen size (`Runtime::SetScreenSize`, the drawable size);
///   focus lost / gained calls `Runtime::SetFocused`; minimising calls `SetPaused(true)` and
///   showing the window again `SetPaused(false)`. Focus lost while the pointer is held lets the
///   pointer go up where it was, so no touch stays stuck down;
/// - closing the window or `SDL_QUIT` (Ctrl+C in the terminal, too) sets the quit request that
///   the main loop reads.
///
/// No SDL type appears here; the event subsystem must be started (`SdlWindow` does it). Main
/// thread only.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

/// Sizes of a window: its size in screen coordinates (what mouse events use) and the size in
/// pixels of what is drawn (larger on HiDPI screens).
struct WindowGeometry {
    Vec2 window_size{540.0F, 960.0F};
    Vec2 drawable_px{540.0F, 960.0F};
};

class SdlEventPump final : public InputSource {
public:
    /// `geometry` gives the window's current sizes; it is asked once at construction and again
    /// after every resize.
    explicit SdlEventPump(std::function<WindowGeometry()> geometry);

    /// Pumps the events into `input` (the frame's input phase).
    void Poll(Input& input, std::int64_t frame) override;
    /// Drains the queue. Pointer and key events go to `input`; when it is null they are dropped
    /// and only the window's own events (resize, focus, minimise, quit) take effect.
    void Pump(Input* input);
    /// Waits for the next event, at most `timeout_ms` milliseconds, without taking it (for a
    /// minimised window that need not draw).
    void WaitForEvent(int timeout_ms);

    /// True once the window was closed or the process was asked to quit.
    bool QuitRequested() const { return quit_requested_; }
    void RequestQuit() { quit_requested_ = true; }
    /// True while the window is minimised (or the application is in the background).
    bool Minimised() const { return minimised_; }
    /// The sizes as last reported.
    const WindowGeometry& Geometry() const { return geometry_; }

    /// Converts a point in window coordinates (origin top-left, y down) into input pixels.
    Vec2 ToInputPixels(Vec2 window_point) const;
    /// The game key of an SDL key code (`SDL_Keycode`), or nullopt for a key the game does not
    /// know.
    static std::optional<Key> KeyFromSdl(std::int32_t keycode);

private:
    void SetMinimised(bool minimised);

    std::function<WindowGeometry()> query_geometry_;
    WindowGeometry geometry_;
    bool quit_requested_ = false;
    bool minimised_ = false;
    // The primary pointer's state as this pump reported it, to release it on focus loss.
    bool pointer_held_ = false;
    Vec2 pointer_px_{0.0F, 0.0F};
    // The finger that is the primary pointer (SDL_FingerID); none while no finger holds it.
    std::optional<std::int64_t> finger_;
};

}  // namespace engine
