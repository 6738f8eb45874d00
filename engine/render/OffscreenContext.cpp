/*
 * Sets up OpenGL ES drawing without a window and hands the result back as an image. Creation runs
 * in a fixed order: shared display, own context, context made current, then the framebuffer, since
 * GL calls need a current context. Resizing makes the context current, then replaces the
 * framebuffer and its two renderbuffers together. Reading back copies the colour buffer and flips
 * its rows.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Every context shares the one surfaceless display, initialised on first use and kept until
// the process ends: terminating it unloads the driver, which then leaks its start-up state,
// and the next context would load it all again.
EGLDisplay g_display = EGL_NO_DISPLAY;

// Returns the cached display, or makes and initialises it. `error` is written on failure alone,
// and a failure caches nothing, so the next call tries again from the start.
EGLDisplay AcquireDisplay(std::string& error) {
    if (g_display != EGL_NO_DISPLAY) {
        return g_display;
    }
#ifdef __EMSCRIPTEN__
    // A page draws into its canvas only: WebGL has no context without one.
    error = "OffscreenContext: a browser has no offscreen GL context";
    return EGL_NO_DISPLAY;
#else
    // An EGL extension function is looked up at run time, and the null check must come before the
    // call through the pointer.
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display == nullptr) {
        error = "OffscreenContext: EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = "OffscreenContext: no surfaceless EGL display";
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) == EGL_FALSE) {
        error = "OffscreenContext: eglInitialize failed (EGL error " +
                std::to_string(eglGetError()) + ")";
        return EGL_NO_DISPLAY;
    }
    // Stored after `eglInitialize` has succeeded, so later contexts never get an uninitialised
    // display from the cache.
    g_display = display;
    return display;
#endif
}

}  // namespace

// Keeps the EGL types out of the header. `context` stays EGL_NO_CONTEXT until creation succeeds,
// which tells the destructor whether there is anything to release.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

OffscreenContext::OffscreenContext() : egl_(std::make_unique<Egl>()) {}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string& error) {
    // Drops text from an earlier attempt, so `error` is empty after a success.
    error.clear();
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->width_ = std::max(width, 1);
    ctx->height_ = std::max(height, 1);
    ctx->egl_->display = AcquireDisplay(error);
    if (ctx->egl_->display == EGL_NO_DISPLAY) {
        Log::Error(error);
        return nullptr;
    }
    // From here on the destructor releases what was made.
    if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_FALSE) {
        error = "OffscreenContext: EGL cannot bind the OpenGL ES API";
        Log::Error(error);
        return nullptr;
    }
    // Attributes are name and value pairs closed by EGL_NONE; this list asks for major version 3.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // The context is made without a config, as no EGL surface is ever attached: drawing goes to
    // the framebuffer object instead.
    ctx->egl_->context =
        eglCreateContext(ctx->egl_->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (ctx->egl_->context == EGL_NO_CONTEXT) {
        error = "OffscreenContext: no OpenGL ES 3 context (EGL error " +
                std::to_string(eglGetError()) + ")";
        Log::Error(error);
        return nullptr;
    }
    if (eglMakeCurrent(ctx->egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx->egl_->context) ==
        EGL_FALSE) {
        error = "OffscreenContext: cannot make the context current (EGL error " +
                std::to_string(eglGetError()) + ")";
        Log::Error(error);
        return nullptr;
    }
    // Needs the context made current above. `glGetString` can return null, and building a
    // `std::string` from null is undefined, hence the "?" fallback.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ctx->description_ = std::string(renderer != nullptr ? renderer : "?") + " / " +
                        std::string(version != nullptr ? version : "?");
    if (!ctx->MakeTargets(error)) {
        Log::Error(error);
        return nullptr;
    }
    return ctx;
}

// GL names belong to their context, so it is made current before its targets are deleted, then
// detached before it is destroyed. The thread is left with no current context: another
// `OffscreenContext` needs `Bind()` before it is used again.
OffscreenContext::~OffscreenContext() {
    if (egl_->context != EGL_NO_CONTEXT) {
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
        FreeTargets();
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
    }
}

// Builds the targets at `width_` x `height_` in the current context and leaves the framebuffer
// bound. On failure the names stay in the members, so `FreeTargets` can still delete them.
bool OffscreenContext::MakeTargets(std::string& error) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "OffscreenContext: framebuffer of " + std::to_string(width_) + " x " +
                std::to_string(height_) + " is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    glViewport(0, 0, width_, height_);
    return true;
}

void OffscreenContext::FreeTargets() {
    // Zeroing the names below makes a repeated call harmless, because GL ignores deletes of name
    // 0.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void OffscreenContext::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Comes before the size check, so a call with an unchanged size still makes the context
    // current and binds the framebuffer.
    Bind();
    if (width == width_ && height == height_) {
        return;
    }
    FreeTargets();
    width_ = width;
    height_ = height;
    std::string error;
    if (!MakeTargets(error)) {
        Log::Error(error);
    }
}

void OffscreenContext::Bind() const {
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void OffscreenContext::Finish() const {
    glFinish();
}

// Needs this context to be current already: the framebuffer is bound here, but the context is not
// switched.
Image OffscreenContext::ReadPixels() const {
    Image image;
    image.width = width_;
    image.height = height_;
    // Four bytes per RGBA8 pixel, widened before multiplying so that large sizes do not overflow
    // `int`.
    const std::size_t row = static_cast<std::size_t>(width_) * 4U;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // GL reads rows from the bottom up; images and PNG files go from the top down.
    image.rgba.resize(bottom_up.size());
    // With a height of 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottom_up.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    }
    return image;
}

}  // namespace engine
