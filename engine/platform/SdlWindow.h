#pragma once
/// The game's desktop window: SDL2 with an OpenGL ES 3.0 context, and its event pump.
///
/// `Create` starts SDL's video and event subsystems, opens the window (resizable, HiDPI aware,
/// portrait 540 x 960 screen coordinates by default) and makes a GL ES 3.0 context current on
/// it, with vsync when the driver offers it. The renderer then draws into the window's default
/// framebuffer and `Present` shows the frame. `Events()` is the input source that feeds the
/// runtime (see `SdlEventPump.h`).
///
/// On X11 the context is made through EGL, as the offscreen path is, so that one GL ES library
/// serves both. SDL's video subsystem and GL library, once started, stay for the rest of the
/// process (a window's destructor releases only the window and its context). One window at a
/// time; main thread only.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/SdlEventPump.h"

namespace engine {

struct SdlWindowSettings {
    /// The title bar's text.
    std::string title;
    /// Size in screen coordinates, each 1 to 8192 (HiDPI screens draw more pixels).
    int width = 540;
    int height = 960;
    /// The player may resize the window.
    bool resizable = true;
    /// Waits for the display's refresh in `Present` (when the driver can).
    bool vsync = true;
};

class SdlWindow {
public:
    /// Opens the window and makes its GL ES 3.0 context current. nullptr and `error` set when no
    /// display can be opened or no such context can be made; the message names the cause (SDL's
    /// own words included).
    static std::unique_ptr<SdlWindow> Create(const SdlWindowSettings& settings, std::string& error);
    /// Deletes the context and the window.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The input source of the window (pointer, keys, resize, focus, quit).
    SdlEventPump& Events() { return *events_; }
    /// True once the player closed the window or the process was asked to quit.
    bool QuitRequested() const { return events_->QuitRequested(); }

    /// Current sizes: screen coordinates and drawable pixels.
    WindowGeometry Geometry() const;
    /// Size of the drawable in pixels (what the renderer fills), at least 1 x 1.
    Vec2 DrawableSize() const { return Geometry().drawable_px; }

    /// Shows the frame drawn since the last call (swaps the buffers; waits for vsync when on).
    void Present();
    /// Hides the window (it stays valid, drawing into it shows nothing).
    void Hide();

    /// The GL driver's words for the context ("OpenGL ES 3.2 Mesa ..., llvmpipe ..."), for the log.
    const std::string& GlDescription() const { return gl_description_; }

private:
    SdlWindow() = default;

    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<SdlEventPump> events_;
    std::string gl_description_;
};

}  // namespace engine
