/*
 * Bakes a fixed set of characters from a TrueType font into one texture and records where each
 * glyph sits. Loading resets the atlas, reads and parses the file, packs the glyphs into a
 * coverage buffer, then converts metrics, quads and pixels to the engine's y-up layout. A failure
 * at any step returns early with the atlas still reset, so glyphs of an earlier font are gone too.
 */
#include "engine/ui/UiFontAtlas.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {

// A run of count consecutive code points beginning at first.
struct CodeRange {
    char32_t first;
    int count;
};

// Printable ASCII, Latin-1, dashes, quotes, bullet, ellipsis, euro. The browser build ships the
// font with these characters only (CMakeLists.txt): a range added here goes there too.
constexpr CodeRange kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x2013, 2}, {0x2018, 6},
                                 {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};

// Far above any font this atlas can hold the glyphs of (DejaVu Sans is under 1 MiB).
constexpr std::size_t kMaxFontFileBytes = 64U * 1024U * 1024U;

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::string bytes;
    // The size limit is passed to the read, and an empty file counts as a failure, so the font
    // parser gets at least one byte.
    if (!ReadRegularFile(path, kMaxFontFileBytes, bytes).Read()) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return !out.empty();
}

}  // namespace

bool UiFontAtlas::Load(const UiFontAtlasSettings& settings) {
    // The texture keeps counting versions so a renderer never mistakes a new bake for an old.
    const std::uint64_t version = texture_.version;
    *this = UiFontAtlas();
    // The reset above would otherwise restart the count, and a renderer holding the same number
    // would keep its old upload.
    texture_.version = version;
    const std::string name = settings.font_file.string();
    std::vector<unsigned char> file;
    if (!ReadFile(settings.font_file, file)) {
        Log::Error("UiFontAtlas: cannot read the font file '" + name + "'; texts are not drawn");
        return false;
    }
    stbtt_fontinfo info;
    // Offset index 0 picks the first font of a collection. The info keeps pointing into file, so
    // the buffer has to live until the metrics have been read.
    if (stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)) == 0) {
        Log::Error("UiFontAtlas: '" + name + "' is no TrueType font; texts are not drawn");
        return false;
    }
    const int w = settings.atlas_width;
    const int h = settings.atlas_height;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const CodeRange& r : kRanges) {
        packed.emplace_back(static_cast<std::size_t>(r.count));
    }
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range range{};
        range.font_size = settings.pixel_height;
        range.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        range.num_chars = kRanges[i].count;
        // stb writes the packed glyph data through this pointer, so the inner vectors are sized
        // beforehand and must not be resized until the quads are read.
        range.chardata_for_range = packed[i].data();
        ranges.push_back(range);
    }
    stbtt_pack_context pack;
    // A stride of 0 means tightly packed rows. The padding of 1 leaves a texel between glyphs, so
    // filtered sampling does not pick up a neighbour.
    bool ok = stbtt_PackBegin(&pack, coverage.data(), w, h, 0, 1, nullptr) != 0;
    if (ok) {
        ok = stbtt_PackFontRanges(&pack, file.data(), 0, ranges.data(),
                                  static_cast<int>(ranges.size())) != 0;
        // Ends the packing whether or not the glyphs fitted, but only after a successful begin, as
        // it frees what begin allocated.
        stbtt_PackEnd(&pack);
    }
    if (!ok) {
        Log::Error("UiFontAtlas: the glyphs of '" + name + "' at " +
                   std::to_string(settings.pixel_height) + " px do not fit a " + std::to_string(w) +
                   " x " + std::to_string(h) + " atlas; texts are not drawn");
        return false;
    }

    // Font metrics come in unscaled font units; this factor turns them into pixels at the baked
    // height. The descent is normally negative, being below the baseline.
    const float scale = stbtt_ScaleForPixelHeight(&info, settings.pixel_height);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    line_gap_ = static_cast<float>(gap) * scale;
    pixel_height_ = settings.pixel_height;

    for (std::size_t r = 0; r < std::size(kRanges); ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            float x = 0.0F;
            float y = 0.0F;
            stbtt_aligned_quad q;
            // The pen starts at 0 for each glyph, so quads are relative to the glyph's own origin,
            // and the final 0 keeps them off whole-pixel snapping. A quad with y0 = -12 and y1 = 3
            // becomes min.y = -3 and max.y = 12.
            stbtt_GetPackedQuad(packed[r].data(), w, h, i, &x, &y, &q, 0);
            // stb measures y downwards and rows from the top; ours go up.
            glyphs_[kRanges[r].first + static_cast<char32_t>(i)] = UiGlyph{
                .min = Vec2(q.x0, -q.y1),
                .max = Vec2(q.x1, -q.y0),
                .uv_min = Vec2(q.s0, 1.0F - q.t1),
                .uv_max = Vec2(q.s1, 1.0F - q.t0),
                .advance = packed[r][static_cast<std::size_t>(i)].xadvance,
            };
        }
    }

    texture_.width = w;
    texture_.height = h;
    // Colour stays white and only alpha carries the coverage, so a vertex colour can tint the
    // text.
    texture_.rgba.assign(coverage.size() * 4, 255);
    for (int row = 0; row < h; ++row) {
        // Flips the rows: in an atlas 512 high, row 0 of the texture comes from row 511 of the
        // coverage. The flipped v coordinates of the glyphs rely on this.
        const std::size_t src = static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w);
        const std::size_t dst = static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            texture_.rgba[(dst + static_cast<std::size_t>(x)) * 4 + 3] =
                coverage[src + static_cast<std::size_t>(x)];
        }
    }
    // Raised only once the pixels are complete, which tells a renderer to upload them.
    texture_.version += 1;
    loaded_ = true;
    return true;
}

const UiGlyph* UiFontAtlas::Find(char32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    // The pointer goes into the atlas's own table, so it must not be kept across another Load.
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
