/*
 * Turns a sprite name into a picture that is drawn by formula or decoded from a PNG, and keeps the
 * outcome for later calls. `Find` is the way in: it answers from the map when it can, otherwise
 * has `Circle`, `RoundedRect` or `ReadPng` build the sprite. Failures travel back as a null sprite
 * plus an error text, and are stored like successes. Both kinds of picture end up as four bytes
 * per pixel.
 */
#include "engine/ui/UiSpriteCache.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"
#include "engine/files/ConfinedPath.h"

// Private to this file, so no other user of stb in the program can clash with it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

namespace {

/// A white picture of `size` x `size` whose alpha is `coverage(x, y)` at pixel centres
/// (0..size, y up).
template <class Coverage>
std::unique_ptr<UiSprite> Procedural(int size, float border, Coverage coverage) {
    auto sprite = std::make_unique<UiSprite>();
    sprite->border_px = border;
    sprite->texture.width = size;
    sprite->texture.height = size;
    sprite->texture.rgba.assign(static_cast<std::size_t>(size * size) * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The clamp lets shapes return a plain signed distance: deep inside gives large
            // values, far outside negative ones. Only alpha is written, so the soft edge stays
            // white and shows no dark fringe.
            const float a = std::clamp(
                coverage(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F), 0.0F, 1.0F);
            sprite->texture.rgba[static_cast<std::size_t>(y * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(a * 255.0F));
        }
    }
    return sprite;
}

std::unique_ptr<UiSprite> Circle() {
    constexpr int kSize = 128;
    constexpr float kR = kSize * 0.5F;
    // One pixel of soft edge.
    return Procedural(kSize, 0.0F,
                      [](float x, float y) { return kR - std::hypot(x - kR, y - kR) + 0.5F; });
}

std::unique_ptr<UiSprite> RoundedRect() {
    constexpr int kSize = 64;
    constexpr float kRadius = 24.0F;
    // The radius is also the border, so each corner slice holds one whole arc and the middle 64 -
    // 2 * 24 = 16 pixels stretch. At (0.5, 32.5) dx is 23.5 and dy 0, giving 24 - 23.5 + 0.5 = 1:
    // straight edges are opaque.
    return Procedural(kSize, kRadius, [](float x, float y) {
        // Distance outside the inner rectangle whose corners are the arcs' centres.
        const float dx = std::max({kRadius - x, x - (kSize - kRadius), 0.0F});
        const float dy = std::max({kRadius - y, y - (kSize - kRadius), 0.0F});
        return kRadius - std::hypot(dx, dy) + 0.5F;
    });
}

std::unique_ptr<UiSprite> ReadPng(const std::filesystem::path& path, std::string& error) {
    std::string bytes;
    const FileReadResult read = ReadRegularFile(path, UiSpriteCache::kMaxFileBytes, bytes);
    if (!read.Read()) {
        error = "it " + read.reason;
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The size limit given to the read keeps the cast to int in range. The final 4 makes stb
    // return RGBA whatever the file holds, which the row copy below relies on.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        error = stbi_failure_reason();
        return nullptr;
    }
    auto sprite = std::make_unique<UiSprite>();
    sprite->texture.width = w;
    sprite->texture.height = h;
    sprite->texture.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // PNG rows run from the top; ours from the bottom.
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
    for (int row = 0; row < h; ++row) {
        std::copy_n(pixels + static_cast<std::size_t>(h - 1 - row) * row_bytes, row_bytes,
                    sprite->texture.rgba.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * row_bytes));
    }
    stbi_image_free(pixels);
    return sprite;
}

}  // namespace

const UiSprite* UiSpriteCache::Find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // A hit may hold nullptr for a name that failed before; returning it avoids another read and
    // another warning.
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        return it->second.get();
    }
    std::unique_ptr<UiSprite> sprite;
    if (name == "Circle") {
        sprite = Circle();
    } else if (name == "RoundedRect") {
        sprite = RoundedRect();
    } else {
        // The name comes from a scene file: it must stay inside the sprites folder.
        const std::string file = std::string(name) + ".png";
        std::string error;
        if (const std::optional<std::filesystem::path> path =
                ConfinePath(sprites_dir_, file, error)) {
            sprite = ReadPng(*path, error);
        }
        if (!sprite) {
            Log::Warning("UiSpriteCache: cannot read the sprite '" + std::string(name) +
                         "' from '" + (sprites_dir_ / file).string() + "' (" + error +
                         "); drawn as a plain rectangle");
        }
    }
    // Taken before the move empties `sprite`. The map owns the object through a pointer, so the
    // address stays valid as more names are added.
    const UiSprite* result = sprite.get();
    sprites_.emplace(std::string(name), std::move(sprite));
    return result;
}

}  // namespace engine
