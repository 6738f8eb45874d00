#pragma once
/// What the UI hands the renderer each frame: coloured, textured triangles in window pixels
/// (origin bottom-left, y up), in drawing order, plus the images they sample.
///
/// The painter (`UiPainter`) fills it from the world's canvases; a renderer backend draws it on
/// top of the 3D view with alpha blending and no depth test. Nothing here knows of GL.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A CPU image the UI samples: 8-bit RGBA, rows from the bottom up. A renderer uploads it once
/// per `version`; whoever changes `rgba` bumps `version`. Lives as long as its owner (the font
/// atlas, an image cache); a draw list only points at it for one frame.
struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;
};

struct UiVertex {
    Vec2 pos_px{0.0F};
    Vec2 uv{0.0F};
    Color color{1.0F};
};

/// A run of triangles drawn with one texture (nullptr: plain colour) inside one clip rectangle.
struct UiDrawCommand {
    const UiTexture* texture = nullptr;
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
    /// Scissor rectangle in window pixels (x, y, width, height); width < 0 means none.
    Vec4 clip_px{0.0F, 0.0F, -1.0F, -1.0F};
};

struct UiDrawList {
    Vec2 screen_size_px{1.0F};
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine
