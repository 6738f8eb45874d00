#include "engine/platform/WindowPresenter.h"

#include "engine/platform/SdlWindow.h"

namespace engine {

void WindowPresenter::Draw(World& world, Vec2 size_px) {
    // A closed window shows nothing more; the frames that still run (a script's rest) are
    // not held back by vsync.
    if (!window_.QuitRequested()) {
        if (!window_.Events().Minimised()) {
            inner_.Draw(world, size_px);
        }
        window_.Present();
    }
    if (pumps_events_) {
        window_.Events().Pump(nullptr);
    }
}

}  // namespace engine
