#pragma once
/// A font baked into one texture: the glyphs of a TrueType file rendered once at a fixed pixel
/// height (printable ASCII, Latin-1 and a few typographic marks), with what a text layout needs
/// to place them.
///
/// Glyph boxes and metrics are in pixels at the baked height, relative to the pen on the
/// baseline, y up; scale them by `font size / PixelHeight()`. The texture is white with the
/// glyph coverage in alpha (rows from the bottom up, as every `UiTexture`).

#include <filesystem>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct UiFontAtlasSettings {
    /// The TrueType file: a regular file of at most 64 MiB.
    std::filesystem::path font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Height in pixels the glyphs are baked at (ascent to descent).
    float pixel_height = 64.0F;
    /// Texture size in pixels; must hold every glyph at `pixel_height`.
    int atlas_width = 1024;
    int atlas_height = 1024;
};

/// One baked glyph.
struct UiGlyph {
    /// The glyph's box relative to the pen, pixels at the baked height, y up.
    Vec2 min{0.0F};
    Vec2 max{0.0F};
    /// Its place in the atlas texture (0..1, v up).
    Vec2 uv_min{0.0F};
    Vec2 uv_max{0.0F};
    /// How far the pen moves after it, pixels at the baked height.
    float advance = 0.0F;
};

class UiFontAtlas {
public:
    /// Reads the font file and bakes the atlas. False, with an error naming the file, when it
    /// cannot be read or is no usable font, or the glyphs do not fit the texture; the atlas is
    /// then empty.
    bool Load(const UiFontAtlasSettings& settings);
    /// True once a font was baked.
    bool IsLoaded() const { return loaded_; }

    /// The glyph of `codepoint`, or nullptr when the atlas does not hold it. Valid as long as
    /// the atlas.
    const UiGlyph* Find(char32_t codepoint) const;
    /// The baked height in pixels.
    float PixelHeight() const { return pixel_height_; }
    /// Distance from the baseline up to the top of the tallest glyphs, pixels at the baked
    /// height.
    float Ascent() const { return ascent_; }
    /// Distance from the baseline to the lowest glyph bottoms: negative (below the baseline).
    float Descent() const { return descent_; }
    /// Extra space between lines, pixels at the baked height.
    float LineGap() const { return line_gap_; }
    /// Baseline to baseline of consecutive lines: ascent - descent + line gap.
    float LineHeight() const { return ascent_ - descent_ + line_gap_; }
    /// The atlas texture. Lives as long as the atlas; its address never changes.
    const UiTexture& Texture() const { return texture_; }

private:
    std::unordered_map<char32_t, UiGlyph> glyphs_;
    UiTexture texture_;
    float pixel_height_ = 0.0F;
    float ascent_ = 0.0F;
    float descent_ = 0.0F;
    float line_gap_ = 0.0F;
    bool loaded_ = false;
};

}  // namespace engine
