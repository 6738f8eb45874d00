#include "engine/platform/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Starts SDL's video and its GL library once for the process and keeps both: unloading the GL
// driver (Mesa's) leaves its own allocations behind unreachable, and a later window reuses
// them. False (and `error`) when there is no display.
bool StartVideo(std::string& error) {
    static bool started = false;
    if (started) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() + ")";
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see
    // is a failure unless SDL_VIDEODRIVER asked for one of them.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error =
            "cannot open a display (no X11 or Wayland display found: DISPLAY and "
            "WAYLAND_DISPLAY name none that answers)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("cannot load the OpenGL ES library (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    started = true;
    return true;
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text == nullptr ? std::string("?") : std::string(text);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const SdlWindowSettings& settings,
                                             std::string& error) {
    constexpr int kMaxSide = 8192;
    if (settings.width < 1 || settings.height < 1 || settings.width > kMaxSide ||
        settings.height > kMaxSide) {
        error = "cannot open a window of " + std::to_string(settings.width) + " x " +
                std::to_string(settings.height) + ": each side must be 1 to 8192";
        return nullptr;
    }
    // The same GL ES library through EGL as offscreen, rather than GLX's ES profile.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    // Fingers are reported as fingers; SDL's copies of them as mouse events are skipped by the
    // pump, and no touches are made up from the mouse.
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_TOUCH_EVENTS, "0", SDL_HINT_DEFAULT);
    if (!StartVideo(error)) {
        return nullptr;
    }
    // From here on the destructor releases what was made.
    std::unique_ptr<SdlWindow> w(new SdlWindow());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (w->window_ == nullptr) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(AsWindow(w->window_));
    if (w->context_ == nullptr) {
        error = std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(AsWindow(w->window_), static_cast<SDL_GLContext>(w->context_)) != 0) {
        error = std::string("cannot make the OpenGL ES context current (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        // Not every driver can wait for the display; the game then runs as fast as it draws.
        Log::Message(std::string("Window: no vsync (") + SDL_GetError() + ")");
    }
    w->gl_description_ = GlString(GL_VERSION) + ", " + GlString(GL_RENDERER);

    SdlWindow* self = w.get();
    w->events_ = std::make_unique<SdlEventPump>([self] { return self->Geometry(); });
    const WindowGeometry g = w->Geometry();
    Log::Message("Window: " + std::to_string(static_cast<int>(g.drawable_px.x)) + " x " +
                 std::to_string(static_cast<int>(g.drawable_px.y)) + " pixels, " +
                 w->gl_description_ + " (SDL video driver \"" + SDL_GetCurrentVideoDriver() +
                 "\")");
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(AsWindow(window_), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(AsWindow(window_));
    }
    // SDL's video subsystem and GL library stay for the process (see StartVideo).
}

WindowGeometry SdlWindow::Geometry() const {
    int w = 1;
    int h = 1;
    int dw = 1;
    int dh = 1;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    SDL_GL_GetDrawableSize(AsWindow(window_), &dw, &dh);
    return WindowGeometry{.window_size = glm::max(Vec2(w, h), Vec2(1.0F)),
                          .drawable_px = glm::max(Vec2(dw, dh), Vec2(1.0F))};
}

void SdlWindow::Present() {
    if (events_->Minimised()) {
#ifndef __EMSCRIPTEN__
        // Nothing to show: wait for the next event (or a moment) instead of spinning. A page
        // must not block: the browser itself stops calling a hidden page's frames.
        events_->WaitForEvent(50);
#endif
        return;
    }
    SDL_GL_SwapWindow(AsWindow(window_));
}

void SdlWindow::Hide() {
    SDL_HideWindow(AsWindow(window_));
}

}  // namespace engine
