#pragma once
/// An OpenGL ES 3 context with no window: an EGL surfaceless display, a context made current on
/// the calling thread, and a framebuffer object of `width` x `height` pixels (colour RGBA8,
/// 24-bit depth) bound as the drawing target. Tests and the screenshot mode render into it.
///
/// One context is current per thread: creating a second one makes it the current one. The
/// context must outlive every GL object made while it is current (a `GlRenderer` made on it
/// is destroyed first). The EGL display stays initialised once made, until the process ends.
/// Main thread only.

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class OffscreenContext {
public:
    /// Makes the display, the context and the framebuffer, and leaves them current and bound.
    /// nullptr (with `error` set and an error logged) when no EGL display, ES 3 context or
    /// complete framebuffer can be made; sizes below 1 are raised to 1.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Changes the framebuffer's size (contents undefined afterwards) and binds it again.
    void Resize(int width, int height);
    /// Makes this context current and binds its framebuffer and viewport (after other code
    /// bound another target).
    void Bind() const;
    /// The framebuffer's pixels, rows top first. Waits for drawing to finish.
    Image ReadPixels() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// GL_RENDERER and GL_VERSION of the context, e.g. "llvmpipe (...) / OpenGL ES 3.2 Mesa ...".
    const std::string& Description() const { return description_; }

private:
    struct Egl;
    OffscreenContext();
    bool MakeTargets(std::string& error);
    void FreeTargets();

    std::unique_ptr<Egl> egl_;
    unsigned int framebuffer_ = 0;
    unsigned int color_ = 0;
    unsigned int depth_ = 0;
    int width_ = 1;
    int height_ = 1;
    std::string description_;
};

}  // namespace engine
