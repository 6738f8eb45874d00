#pragma once
/// The renderer the runtime is given in the window: draws each frame with another renderer into
/// the window's framebuffer, then shows it.
///
/// While something else feeds the runtime's input (a script replaces the mouse), the window's
/// events must still be read so that it stays responsive and can be closed: with
/// `SetPumpsWindowEvents(true)` each drawn frame ends by pumping them, pointer and keys dropped.
/// Once the window was closed it draws nothing more; nothing is drawn either while minimised.

#include "engine/render/Renderer.h"

namespace engine {

class SdlWindow;

class WindowPresenter final : public Renderer {
public:
    /// Both must outlive the presenter.
    WindowPresenter(SdlWindow& window, Renderer& inner) : window_(window), inner_(inner) {}

    /// Pumps the window's own events after each frame (see above). Off by default.
    void SetPumpsWindowEvents(bool pumps) { pumps_events_ = pumps; }

    /// Draws `world` with the inner renderer at `size_px` and presents the frame.
    void Draw(World& world, Vec2 size_px) override;

private:
    SdlWindow& window_;
    Renderer& inner_;
    bool pumps_events_ = false;
};

}  // namespace engine
