#pragma once
/// The GL renderer's UI pass (internal): a `UiDrawList` in window pixels, blended, no depth
/// test, one scissor rectangle per command. Each `UiTexture` is uploaded when first seen and
/// again when its `version` changes; uploads unused for a while are freed. Needs a current
/// context for its whole life.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string& error);
    /// Draws `list` over a target of `size_px` and adds to `stats`.
    void Draw(const UiDrawList& list, Vec2 size_px, RenderStats& stats);

private:
    struct Upload {
        unsigned int texture = 0;
        std::uint64_t version = 0;
        const void* pixels = nullptr;  // a new texture at a reused address has other pixels
        int width = 0;
        int height = 0;
        std::uint64_t last_frame = 0;
    };
    unsigned int TextureFor(const UiTexture* texture);
    void Evict();

    GlProgram program_;
    int u_projection_ = -1;
    int u_texture_ = -1;
    unsigned int vao_ = 0;
    unsigned int vertices_ = 0;
    unsigned int indices_ = 0;
    unsigned int white_ = 0;
    std::unordered_map<const UiTexture*, Upload> uploads_by_texture_;
    std::uint64_t frame_ = 0;
    int uploads_ = 0;
};

}  // namespace engine
