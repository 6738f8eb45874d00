#pragma once
/// Turns the world's canvases into a `UiDrawList`: every active rectangle with something to
/// draw (images, texts, sliders through their fill images), in drawing order (the current
/// scene, then the objects kept across scene loads, each depth first: children after their
/// parents), scaled from the canvas to the window (`UiCanvasFit`).
///
/// - `UiImage`: its colour times the canvas groups' alpha, its sprite (`UiSpriteCache`), cut
///   by its fill method and amount. A fully transparent or empty image adds nothing.
/// - `UiText`: laid out in its rectangle (lines broken at spaces to its width, and at '\n'),
///   aligned, in its colour times the groups' alpha; glyphs are cut at the rectangle's edges,
///   so a text never covers pixels outside it. Code points the font lacks draw as '?'.
/// - `UiParticleEmitter`: its live particles as sprite quads, after the object's image and
///   text (`UiParticleEmitter::AppendQuads`).
/// - `UiCanvasGroup`: multiplies the alpha of its object and everything below it (a disabled
///   group counts as 1; `IgnoreParentGroups` starts afresh).
///
/// The font is baked when the painter is made; a missing font file is reported once then, and
/// texts are skipped from then on. Main thread only.

#include <filesystem>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFontAtlas.h"
#include "engine/ui/UiSpriteCache.h"

namespace engine {

class World;

struct UiPainterSettings {
    /// The font texts are drawn with, and its bake size.
    UiFontAtlasSettings font;
    /// Folder of PNG sprites; empty: `sprites/` in the live runtime's assets folder (read at the
    /// first `Build` with a live runtime).
    std::filesystem::path sprites_dir;
};

class UiPainter {
public:
    /// Bakes the font (an error naming the file when it cannot).
    explicit UiPainter(const UiPainterSettings& settings = {});

    /// Clears `out` and fills it with the UI of `world` for a window of `screen_size_px`. Give
    /// the runtime's screen size: hit tests and `UiRect::CanvasRect` lay the canvas out for it.
    /// The textures `out` points at belong to this painter and stay valid while it lives.
    void Build(World& world, Vec2 screen_size_px, UiDrawList& out);

    /// The font atlas (empty when the font could not be read).
    const UiFontAtlas& Font() const { return font_; }

private:
    UiFontAtlas font_;
    UiSpriteCache sprites_;
    bool sprites_from_runtime_ = false;  // sprites_dir was left empty: follow the runtime
};

}  // namespace engine
