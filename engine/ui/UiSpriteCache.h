#pragma once
/// The pictures `UiImage::Sprite` names, made or read once and kept for the run.
///
/// - "" (no sprite): none; the image is a plain rectangle of its colour.
/// - "Circle": a white disc with a soft edge, filling the rectangle (an ellipse in a
///   rectangle that is not square).
/// - "RoundedRect": a white rectangle with rounded corners, drawn in nine slices so that the
///   corners keep their radius (`UiSprite::border_px` canvas pixels) at any size.
/// - any other name: `<sprites_dir>/<name>.png` (8-bit RGBA or converted to it). A file that is
///   missing or unreadable (not a regular file, larger than `kMaxFileBytes`, not a PNG), or a
///   name that leads outside the sprites folder (see `engine/files/ConfinedPath.h`), gives one
///   warning naming it; the image is then drawn as a plain rectangle.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/UiDrawList.h"

namespace engine {

/// A picture and how it stretches.
struct UiSprite {
    UiTexture texture;
    /// Width of the border kept unstretched (nine slices), in texture pixels, drawn at one
    /// canvas pixel each; 0 stretches the whole picture.
    float border_px = 0.0F;
};

class UiSpriteCache {
public:
    /// Largest sprite file read: 32 MiB, far above a full-screen picture (a few megabytes as a
    /// PNG); the game's sprites are a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 32U * 1024U * 1024U;

    /// The folder PNG sprites are read from.
    explicit UiSpriteCache(std::filesystem::path sprites_dir = {})
        : sprites_dir_(std::move(sprites_dir)) {}

    /// The sprite named `name`, or nullptr for "" and for a picture that could not be read.
    /// Valid as long as the cache.
    const UiSprite* Find(std::string_view name);
    /// Changes the folder PNG sprites are read from (sprites already read stay).
    void SetSpritesDir(std::filesystem::path dir) { sprites_dir_ = std::move(dir); }

private:
    std::filesystem::path sprites_dir_;
    // nullptr marks a name that could not be read, so it is reported once.
    std::map<std::string, std::unique_ptr<UiSprite>, std::less<>> sprites_;
};

}  // namespace engine
