/*
 * Turns a world's UI objects into one draw list of triangles in window pixels. Build fits the
 * canvas to the window and walks the object trees; Visit works out an object's rectangle and
 * alpha, paints it and then goes on to its children with both. The paint methods write through
 * Writer, which extends the last command while the texture stays the same, so Use has to come
 * before the first Triangle. Rectangles are laid out in canvas pixels and multiplied by the canvas
 * scale only when they are painted.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// An explicit folder wins, then the running runtime's assets, then a path relative to the working
// directory. The last is what a painter made before its runtime starts with.
std::filesystem::path SpritesDir(const UiPainterSettings& settings) {
    if (!settings.sprites_dir.empty()) {
        return settings.sprites_dir;
    }
    const Runtime* rt = Runtime::Current();
    return rt == nullptr ? std::filesystem::path("sprites")
                         : rt->Folders().StreamingAssets() / "sprites";
}

/// Appends vertices and indices, opening a new command whenever the texture changes.
class Writer {
public:
    explicit Writer(UiDrawList& out) : out_(out) {}

    // Null counts as a texture of its own, so plain rectangles in a row share one command. Two
    // images with one sprite followed by text give two commands.
    void Use(const UiTexture* texture) {
        if (out_.commands.empty() || out_.commands.back().texture != texture) {
            out_.commands.push_back(
                UiDrawCommand{.texture = texture,
                              .first_index = static_cast<std::uint32_t>(out_.indices.size())});
        }
    }
    // The returned index counts from the start of the whole list, not from the current command.
    std::uint32_t Vertex(Vec2 pos, Vec2 uv, const Color& color) {
        out_.vertices.push_back(UiVertex{.pos_px = pos, .uv = uv, .color = color});
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }
    // Adds to the last command and needs one to exist: back() on an empty vector is undefined.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out_.indices.insert(out_.indices.end(), {a, b, c});
        out_.commands.back().index_count += 3;
    }
    /// An axis-aligned quad from corner `p0` to corner `p1` (either order).
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& color) {
        // The corners go round the quad and both triangles share the diagonal from p0 to p1. If p1
        // lies on the other side of p0 along one axis, the winding turns round.
        const std::uint32_t a = Vertex(p0, uv0, color);
        const std::uint32_t b = Vertex(Vec2(p1.x, p0.y), Vec2(uv1.x, uv0.y), color);
        const std::uint32_t c = Vertex(p1, uv1, color);
        const std::uint32_t d = Vertex(Vec2(p0.x, p1.y), Vec2(uv0.x, uv1.y), color);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    UiDrawList& out_;
};

float Radians(float degrees) {
    return degrees * 3.14159265358979F / 180.0F;
}

/// Where a ray from `c` (inside or on the unit square) at `degrees` leaves the unit square.
Vec2 SquareExit(Vec2 c, float degrees) {
    Vec2 d(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
    // Treat near-axis rays as exactly on the axis, so a centre on an edge does not exit at once.
    d = glm::mix(d, Vec2(0.0F), glm::lessThan(glm::abs(d), Vec2(1e-6F)));
    // The direction has length 1 and the square's diagonal is about 1.41, so 2 is beyond any exit
    // and one of the axes below replaces it.
    float t = 2.0F;
    for (int a = 0; a < 2; ++a) {
        if (d[a] != 0.0F) {
            // The nearer of the two edges ahead is the exit. From (0.5, 0.5) at 45 degrees both
            // axes give 0.5 / 0.707 = 0.707, which ends in the corner (1, 1).
            t = std::min(t, ((d[a] > 0.0F ? 1.0F : 0.0F) - c[a]) / d[a]);
        }
    }
    return c + d * t;
}

/// The part of the unit square a radial fill covers: a fan about `centre` through `points`.
void RadialFill(const UiImage& image, Vec2& centre, std::vector<Vec2>& points) {
    // Per origin (Bottom, Right, Top, Left): the corner of a quarter turn, the edge middle of a
    // half turn, the first direction of a whole turn, and the lower angle of the part turns.
    static constexpr Vec2 kCorner[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr Vec2 kEdge[] = {{0.5F, 0}, {1, 0.5F}, {0.5F, 1}, {0, 0.5F}};
    // Serves both part turns: for Right, the quarter about (1, 0) covers 90 to 180 degrees and the
    // half about (1, 0.5) covers 90 to 270, both inside the square.
    static constexpr float kLow[] = {0.0F, 90.0F, 180.0F, -90.0F};
    static constexpr float kStart360[] = {-90.0F, 0.0F, 90.0F, 180.0F};
    // The mask keeps the index within the four table entries even when the stored enum holds
    // another number.
    const auto o = static_cast<std::size_t>(image.FillOrigin) & 3U;
    const float sign = image.FillClockwise ? -1.0F : 1.0F;
    float start = 0.0F;
    float span = 360.0F;
    if (image.FillMethod == UiFillMethod::Radial360) {
        centre = Vec2(0.5F);
        start = kStart360[o];
    } else {
        const bool quarter = image.FillMethod == UiFillMethod::Radial90;
        centre = quarter ? kCorner[o] : kEdge[o];
        span = quarter ? 90.0F : 180.0F;
        // Clockwise runs from the upper end of the range down.
        start = image.FillClockwise ? kLow[o] + span : kLow[o];
    }
    // Radial90 from Bottom, clockwise, at 0.5: start is 90, sweep is 45, and the points are (0, 1)
    // and (1, 1). With the centre (0, 0) they make one triangle, half of the square.
    const float sweep = span * image.FillAmount();
    points.clear();
    points.push_back(SquareExit(centre, start));
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& k : kCorner) {
        const Vec2 d = k - centre;
        // For a quarter turn the centre is itself a corner, which has no direction from the centre
        // and adds no area.
        if (glm::length(d) < 1e-6F) {
            continue;
        }
        const float angle = std::atan2(d.y, d.x) * 180.0F / 3.14159265358979F;
        // Degrees turned from the start to reach this corner. The signed difference stays within
        // -540 to 540, so adding 720 makes it positive before fmod, which would otherwise keep a
        // minus sign.
        const float progress = std::fmod((angle - start) * sign + 720.0F, 360.0F);
        // Corners at either end of the sweep are left out, because the two SquareExit points
        // already stand there and would give triangles without area.
        if (progress > 1e-3F && progress < sweep - 1e-3F) {
            corners.emplace_back(progress, k);
        }
    }
    // The table runs counterclockwise from the lower left; the fan needs the corners in the order
    // the sweep meets them.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners) {
        points.push_back(c.second);
    }
    points.push_back(SquareExit(centre, start + sign * sweep));
}

/// Decodes UTF-8; a broken sequence gives U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0U) == 0xC0U) {
            extra = 1;
            cp = b & 0x1FU;
        } else if ((b & 0xF0U) == 0xE0U) {
            extra = 2;
            cp = b & 0x0FU;
        } else if ((b & 0xF8U) == 0xF0U) {
            extra = 3;
            cp = b & 0x07U;
        } else {
            // A continuation byte without a lead byte ends up here, as do bytes from 0xF8 up.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0U) == 0x80U;
            // Each continuation byte brings six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233,
            // U+00E9.
            cp = (cp << 6U) | (c & 0x3FU);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the bytes after it are decoded afresh: E2 41 42
            // gives U+FFFD, 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

/// Cuts the quad `p0`..`p1` (p0 below and left of p1) to `lo`..`hi`, moving its texture
/// coordinates along. False when nothing is left.
bool Clip(Vec2& p0, Vec2& p1, Vec2& uv0, Vec2& uv1, Vec2 lo, Vec2 hi) {
    // Works on one axis at a time, so after a false return the x values may already be changed and
    // the quad must not be used.
    for (int a = 0; a < 2; ++a) {
        const float size = p1[a] - p0[a];
        // Written as a negation so that NaN fails too. Glyphs with an empty box, such as a space,
        // leave here.
        if (!(size > 0.0F)) {
            return false;
        }
        // The kept part as shares of the quad. For a quad from 0 to 10 with lo at 4, t0 is 0.4,
        // and a texture range of 0.2 to 0.3 then starts at 0.24.
        const float t0 = std::max(0.0F, (lo[a] - p0[a]) / size);
        const float t1 = std::min(1.0F, (hi[a] - p0[a]) / size);
        if (!(t1 > t0)) {
            return false;
        }
        const float u0 = uv0[a];
        const float du = uv1[a] - uv0[a];
        uv0[a] = u0 + du * t0;
        uv1[a] = u0 + du * t1;
        const float q0 = p0[a];
        p0[a] = q0 + size * t0;
        p1[a] = q0 + size * t1;
    }
    return true;
}

// A half-open range of code point indices. The space or newline that ended the line is outside it,
// and the width, in window pixels, ignores trailing spaces.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0F;
};

// Lives for one Build: it holds references to the draw list, font and sprite cache, which must
// outlast it.
class Painter {
public:
    Painter(UiDrawList& out, const UiFontAtlas& font, UiSpriteCache& sprites, float scale,
            Vec2 screen_size_px)
        : out_(out), font_(font), sprites_(sprites), scale_(scale), screen_(screen_size_px) {}

    // Alpha is passed by value, so a group affects its own object and what is below it but not its
    // siblings. An inactive object drops its whole subtree.
    void Visit(const SceneObject& object, const UiCanvasRect& parent, float alpha) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const auto* rect_component = object.GetComponent<UiRect>();
        // An object without a rectangle is transparent to layout: its children are placed in the
        // rectangle it was given.
        const UiCanvasRect rect =
            rect_component != nullptr ? rect_component->ComputeRect(parent) : parent;
        if (const auto* group = object.GetComponent<UiCanvasGroup>();
            group != nullptr && group->IsEnabled()) {
            // A group of 0.5 inside another of 0.5 gives 0.25, or 0.5 when it ignores its parents.
            alpha = group->IgnoreParentGroups ? group->Alpha() : alpha * group->Alpha();
        }
        if (rect_component != nullptr) {
            if (const auto* image = object.GetComponent<UiImage>();
                image != nullptr && image->IsActiveAndEnabled()) {
                PaintImage(*image, rect, alpha);
            }
            if (const auto* text = object.GetComponent<UiText>();
                text != nullptr && text->IsActiveAndEnabled()) {
                PaintText(*text, rect, alpha);
            }
        }
        // Outside the rectangle check, because particles are placed from the screen size and not
        // from a UiRect.
        if (const auto* emitter = object.GetComponent<UiParticleEmitter>();
            emitter != nullptr && emitter->IsActiveAndEnabled()) {
            PaintParticles(*emitter, alpha);
        }
        for (const SceneObject* child : object.Children()) {
            Visit(*child, rect, alpha);
        }
    }

private:
    void PaintParticles(const UiParticleEmitter& emitter, float alpha) {
        quads_.clear();
        emitter.AppendQuads(screen_, alpha, quads_);
        // Leaving before Use avoids opening a command that would draw nothing.
        if (quads_.empty()) {
            return;
        }
        const UiSprite* sprite = sprites_.Find(emitter.Sprite);
        // The command keeps this address, so the sprite has to stay in place in the cache until
        // the list is drawn. Without a sprite the quads are plain colour.
        out_.Use(sprite != nullptr ? &sprite->texture : nullptr);
        for (const UiParticleQuad& q : quads_) {
            const Vec2 half(q.size * 0.5F);
            out_.Quad((q.center - half) * scale_, (q.center + half) * scale_, Vec2(0.0F),
                      Vec2(1.0F), q.color);
        }
    }

    void PaintImage(const UiImage& image, const UiCanvasRect& rect, float alpha) {
        Color color = image.ImageColor;
        color.w *= alpha;
        const float amount = image.FillAmount();
        // A fill method at a full amount takes the uncut path, and so still gets nine slices.
        const bool cut = image.FillMethod != UiFillMethod::None && amount < 1.0F;
        if (!(color.w > 0.0F) || (image.FillMethod != UiFillMethod::None && !(amount > 0.0F))) {
            return;
        }
        const UiSprite* sprite = sprites_.Find(image.Sprite);
        out_.Use(sprite != nullptr ? &sprite->texture : nullptr);
        // Corners as laid out: a mirrored rectangle keeps its picture mirrored.
        const Vec2 p0 = rect.min * scale_;
        const Vec2 p1 = rect.max * scale_;
        // Maps the unit square onto the rectangle. The same point also serves as texture
        // coordinate, so a partial fill cuts the picture and does not squeeze it.
        const auto at = [&](Vec2 n) { return p0 + (p1 - p0) * n; };
        if (!cut) {
            if (sprite != nullptr && sprite->border_px > 0.0F) {
                NineSlice(*sprite, rect, p0, p1, color);
            } else {
                out_.Quad(p0, p1, Vec2(0.0F), Vec2(1.0F), color);
            }
            return;
        }
        switch (image.FillMethod) {
            case UiFillMethod::Horizontal: {
                const bool right = image.FillOrigin == UiFillOrigin::Right;
                // From the right at 0.25 the quad spans 0.75 to 1, the last quarter of both
                // rectangle and picture.
                const Vec2 n0(right ? 1.0F - amount : 0.0F, 0.0F);
                const Vec2 n1(right ? 1.0F : amount, 1.0F);
                out_.Quad(at(n0), at(n1), n0, n1, color);
                return;
            }
            case UiFillMethod::Vertical: {
                const bool top = image.FillOrigin == UiFillOrigin::Top;
                const Vec2 n0(0.0F, top ? 1.0F - amount : 0.0F);
                const Vec2 n1(1.0F, top ? 1.0F : amount);
                out_.Quad(at(n0), at(n1), n0, n1, color);
                return;
            }
            default: {
                Vec2 centre(0.5F);
                RadialFill(image, centre, points_);
                // The centre is written once and shared by the whole fan. RadialFill gives at
                // least its two end points, so points_[0] exists and one triangle or more follows.
                const std::uint32_t c = out_.Vertex(at(centre), centre, color);
                std::uint32_t prev = out_.Vertex(at(points_[0]), points_[0], color);
                for (std::size_t i = 1; i < points_.size(); ++i) {
                    const std::uint32_t next = out_.Vertex(at(points_[i]), points_[i], color);
                    out_.Triangle(c, prev, next);
                    prev = next;
                }
                return;
            }
        }
    }

    /// Nine quads: the corners keep the sprite's border size, edges and middle stretch.
    void NineSlice(const UiSprite& sprite, const UiCanvasRect& rect, Vec2 p0, Vec2 p1,
                   const Color& color) {
        const Vec2 size = glm::abs(p1 - p0);
        // Is -1 along a mirrored axis, so the borders below are still measured inwards from p0 and
        // p1.
        const Vec2 dir = glm::sign(p1 - p0);
        // Border in window pixels, at most half the rectangle so that opposite corners meet.
        const Vec2 border =
            glm::min(Vec2(sprite.border_px) * glm::abs(rect.scale) * scale_, size * 0.5F);
        const Vec2 uv_border(sprite.border_px / static_cast<float>(sprite.texture.width),
                             sprite.border_px / static_cast<float>(sprite.texture.height));
        // With a 16 pixel border at twice the size, a 200 pixel width is split at 0, 32, 168 and
        // 200. At 40 pixels the border is held to 20 and the middle column has no width. In a 64
        // pixel texture the splits stay at 0.25 and 0.75.
        const Vec2 xs[4] = {p0, p0 + dir * border, p1 - dir * border, p1};
        const Vec2 us[4] = {Vec2(0.0F), uv_border, Vec2(1.0F) - uv_border, Vec2(1.0F)};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                out_.Quad(Vec2(xs[i].x, xs[j].y), Vec2(xs[i + 1].x, xs[j + 1].y),
                          Vec2(us[i].x, us[j].y), Vec2(us[i + 1].x, us[j + 1].y), color);
            }
        }
    }

    // Falls back to '?', and gives null only when the font lacks that as well; Measure, Wrap and
    // PaintText then all count no width, so they agree.
    const UiGlyph* GlyphOf(char32_t cp) const {
        if (cp == '\t') {
            cp = ' ';
        }
        const UiGlyph* g = font_.Find(cp);
        return g != nullptr ? g : font_.Find('?');
    }

    /// Width of `cps[begin, end)` without trailing spaces, window pixels.
    float Measure(const std::vector<char32_t>& cps, std::size_t begin, std::size_t end,
                  float kx) const {
        // Without this, a centred or right-aligned line would be shifted by spaces nobody sees.
        while (end > begin && cps[end - 1] == ' ') {
            --end;
        }
        float w = 0.0F;
        for (std::size_t i = begin; i < end; ++i) {
            if (const UiGlyph* g = GlyphOf(cps[i])) {
                w += g->advance * kx;
            }
        }
        return w;
    }

    /// Lines of `cps` no wider than `width` where spaces allow, broken at '\n'.
    std::vector<Line> Wrap(const std::vector<char32_t>& cps, float width, float kx) const {
        std::vector<Line> lines;
        std::size_t begin = 0;
        std::size_t space = std::string::npos;  // last space of the current line
        float run = 0.0F;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            if (cps[i] == '\n') {
                // An empty range is kept, so two newlines in a row leave a blank line.
                lines.push_back({begin, i, Measure(cps, begin, i, kx)});
                begin = i + 1;
                space = std::string::npos;
                run = 0.0F;
                continue;
            }
            const UiGlyph* g = GlyphOf(cps[i]);
            const float advance = g != nullptr ? g->advance * kx : 0.0F;
            // With a width of 10 and every advance 3, "ab cd" overflows at 'c' (9 + 3): the line
            // "ab" of width 6 is closed and the next starts at 'c'. A space never starts a break,
            // since it would be invisible at the line's end.
            if (cps[i] != ' ' && run + advance > width && space != std::string::npos) {
                lines.push_back({begin, space, Measure(cps, begin, space, kx)});
                begin = space + 1;
                space = std::string::npos;
                // The characters carried over since the last space hold no spaces themselves, so
                // Measure trims nothing here.
                run = Measure(cps, begin, i, kx);
            }
            if (cps[i] == ' ') {
                space = i;
            }
            run += advance;
        }
        // Added even when there are no characters left, so the result is never empty and PaintText
        // can subtract one from its size.
        lines.push_back({begin, cps.size(), Measure(cps, begin, cps.size(), kx)});
        return lines;
    }

    void PaintText(const UiText& text, const UiCanvasRect& rect, float alpha) {
        if (!font_.IsLoaded() || text.Text.empty()) {
            return;
        }
        Color color = text.TextColor;
        color.w *= alpha;
        // Window pixels per baked atlas pixel, per axis.
        const Vec2 k = Vec2(text.FontSize / font_.PixelHeight()) * glm::abs(rect.scale) * scale_;
        // A zero scale or font size would give glyphs without area; the negated tests stop NaN as
        // well.
        if (!(color.w > 0.0F) || !(k.x > 0.0F) || !(k.y > 0.0F)) {
            return;
        }
        // Sorted corners and the absolute scale above keep text readable in a mirrored rectangle,
        // unlike pictures.
        const Vec2 lo = glm::min(rect.min, rect.max) * scale_;
        const Vec2 hi = glm::max(rect.min, rect.max) * scale_;
        const std::vector<char32_t> cps = DecodeUtf8(text.Text);
        const std::vector<Line> lines = Wrap(cps, hi.x - lo.x, k.x);

        const int align = static_cast<int>(text.Alignment);
        // The value counts row by row: 5 gives row 1 and column 2, middle right.
        const int row = std::clamp(align / 3, 0, 2);  // 0 top, 1 middle, 2 bottom
        const int column = align % 3;                 // 0 left, 1 centre, 2 right
        const float line_height = font_.LineHeight() * k.y;
        const float ascent = font_.Ascent() * k.y;
        // From the top of the first line to the bottom of the last; the descent is negative, so
        // subtracting it adds height. Ascent 10, descent -3 and line height 14 give 13 + 28 = 41
        // for three lines.
        const float block =
            ascent - font_.Descent() * k.y + static_cast<float>(lines.size() - 1) * line_height;
        const float top = row == 0 ? hi.y : row == 2 ? lo.y + block : (lo.y + hi.y + block) * 0.5F;

        // One call covers all lines, since every glyph comes from the same texture.
        out_.Use(&font_.Texture());
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const Line& line = lines[j];
            // Whole pixels for the pen keep glyph edges crisp.
            const float baseline = std::round(top - ascent - static_cast<float>(j) * line_height);
            float pen = column == 0   ? lo.x
                        : column == 2 ? hi.x - line.width
                                      : (lo.x + hi.x - line.width) * 0.5F;
            // Only the start of the line is rounded. The advances stay fractional, so rounding
            // errors do not add up and the line keeps its measured width.
            pen = std::round(pen);
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const UiGlyph* g = GlyphOf(cps[i]);
                if (g == nullptr) {
                    continue;
                }
                Vec2 q0 = Vec2(pen, baseline) + g->min * k;
                Vec2 q1 = Vec2(pen, baseline) + g->max * k;
                Vec2 uv0 = g->uv_min;
                Vec2 uv1 = g->uv_max;
                if (Clip(q0, q1, uv0, uv1, lo, hi)) {
                    out_.Quad(q0, q1, uv0, uv1, color);
                }
                // Moves on for clipped glyphs too, otherwise the rest of the line would slide into
                // their place.
                pen += g->advance * k.x;
            }
        }
    }

    Writer out_;
    const UiFontAtlas& font_;
    UiSpriteCache& sprites_;
    float scale_;
    Vec2 screen_;
    // Scratch lists reused from object to object to save allocations; their contents matter only
    // within one paint call.
    std::vector<Vec2> points_;
    std::vector<UiParticleQuad> quads_;
};

}  // namespace

UiPainter::UiPainter(const UiPainterSettings& settings)
    : sprites_(SpritesDir(settings)), sprites_from_runtime_(settings.sprites_dir.empty()) {
    // The result is not kept: after a failed load PaintText finds the font not loaded and draws
    // nothing, while images and particles still work.
    font_.Load(settings.font);
}

void UiPainter::Build(World& world, Vec2 screen_size_px, UiDrawList& out) {
    out.Clear();
    out.screen_size_px = screen_size_px;
    // A painter made before its runtime learns the assets folder at its first picture.
    if (sprites_from_runtime_ && Runtime::Current() != nullptr) {
        // Happens once. After the flag is cleared, a later runtime no longer changes the folder.
        sprites_.SetSpritesDir(SpritesDir({}));
        sprites_from_runtime_ = false;
    }
    const Vec2 canvas = UiCanvasFit::CanvasSize(screen_size_px);
    // The starting rectangle is the whole canvas at scale 1, so root objects are laid out against
    // it.
    const UiCanvasRect root{
        .min = Vec2(0.0F), .max = canvas, .scale = Vec2(1.0F), .local_size = canvas};
    Painter painter(out, font_, sprites_, UiCanvasFit::Scale(screen_size_px), screen_size_px);
    // The current scene's triangles come before those of the surviving objects in the list.
    for (const Scene* scene : {&world.CurrentScene(), &world.SurvivingObjects()}) {
        for (const SceneObject* object : scene->Roots()) {
            painter.Visit(*object, root, 1.0F);
        }
    }
}

}  // namespace engine
