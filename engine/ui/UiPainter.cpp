#include "engine/ui/UiPainter.h"

namespace engine {

void UiPainter::Build(World& /*world*/, Vec2 screen_size_px, UiDrawList& out) {
    out.Clear();
    out.screen_size_px = screen_size_px;
}

}  // namespace engine
