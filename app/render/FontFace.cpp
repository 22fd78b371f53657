/*
 * Reads metrics and glyph shapes from one font and turns glyphs into distance fields. The
 * constructor runs load() once, and from then on info_ decides the path: when set, queries go to
 * stb_truetype and scale font units by emScale_; when null, they go to stb_easy_font and divide by
 * its 10 units per em. Both raster paths paint 0 to 255 coverage into a padded bitmap and pass it
 * to DistanceField::fromCoverage, so callers see the same kind of result. kerning() fills its
 * cache from a const method, so calls from several threads need a lock around them.
 */
#include "app/render/FontFace.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <stb_truetype.h>

#include "app/render/DistanceField.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace wr {

namespace {
// The built-in face is drawn on a grid of 10 units per em, capitals 7 units tall.
constexpr float kBuiltInUnitsPerEm = 10.0f;
constexpr float kBuiltInCapUnits = 7.0f;
} // namespace

FontFace::FontFace(const std::string& path) {
    // load() creates info_ before the data has been accepted, so a failure can leave it set.
    // Clearing it is what makes builtIn() true and steers the queries to the built-in face.
    if (!load(path)) info_.reset();
}

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// complete type to delete it.
FontFace::~FontFace() = default;

bool FontFace::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error_ = "font file " + path + " could not be opened; using the built-in font";
        return false;
    }
    file.seekg(0, std::ios::end);
    // tellg() gives -1 on failure; the max turns that into 0 instead of a huge unsigned size.
    data_.resize(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0, std::ios::beg);
    file.read(reinterpret_cast<char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    // stbtt_fontinfo keeps a pointer into data_ rather than a copy, so data_ must not be resized
    // or freed while info_ is in use.
    info_ = std::make_unique<stbtt_fontinfo>();
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (data_.empty() || offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset)) {
        error_ = "font file " + path + " is not a TrueType font; using the built-in font";
        data_.clear();
        return false;
    }
    // Size of one font unit in ems: with 2048 units per em this is 1/2048, and an advance of 1024
    // becomes 0.5.
    emScale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * emScale_;
    // The font gives descent as a negative number below the baseline; the sign is flipped, so -512
    // of 2048 units is stored as 0.25.
    descent_ = -static_cast<float>(descent) * emScale_;
    lineGap_ = static_cast<float>(lineGap) * emScale_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A font with no usable 'H' keeps the default capHeight_ of 0.7.
    if (stbtt_GetCodepointBox(info_.get(), 'H', &x0, &y0, &x1, &y1) && y1 > 0)
        capHeight_ = static_cast<float>(y1) * emScale_;
    return true;
}

char FontFace::builtInChar(char32_t codepoint) {
    if (codepoint >= 32 && codepoint < 127) return static_cast<char>(codepoint);
    return '?';
}

bool FontFace::hasGlyph(char32_t codepoint) const {
    if (!info_) return codepoint >= 32 && codepoint < 127;
    // Glyph index 0 is the font's "missing glyph" entry, so it counts as not found.
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

float FontFace::advance(char32_t codepoint) const {
    if (!info_) {
        // stb_easy_font measures zero-terminated strings, hence the two-character array.
        char text[2] = {builtInChar(codepoint), 0};
        return static_cast<float>(stb_easy_font_width(text)) / kBuiltInUnitsPerEm;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * emScale_;
}

float FontFace::kerning(char32_t left, char32_t right) const {
    if (!info_) return 0.0f;
    // The left codepoint fills the high 32 bits and the right one the low 32, so "AV" and "VA" get
    // separate entries. Pairs without kerning are cached too, as 0.
    std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto found = kerning_.find(key);
    if (found != kerning_.end()) return found->second;
    int units = stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right));
    float value = static_cast<float>(units) * emScale_;
    kerning_.emplace(key, value);
    return value;
}

GlyphBitmap FontFace::rasterize(char32_t codepoint, float emPixels) const {
    if (!info_) return rasterizeBuiltIn(codepoint, emPixels);
    GlyphBitmap glyph;
    float scale = emScale_ * emPixels;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y pointing down, so y0 is negative for a glyph that
    // rises above the baseline.
    stbtt_GetCodepointBitmapBox(info_.get(), static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return glyph; // blank glyph (a space)
    // The field drops 128/7 per pixel from 128 at the outline, reaching 0 after 7 pixels, so the
    // padding on both sides gives it room to fade out. A box 20 pixels wide makes a bitmap of 34.
    glyph.width = x1 - x0 + 2 * kPadding;
    glyph.height = y1 - y0 + 2 * kPadding;
    glyph.left = static_cast<float>(x0 - kPadding);
    glyph.top = static_cast<float>(y0 - kPadding);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height),
                                       0);
    // Drawing starts kPadding rows down and kPadding columns in, with the full bitmap width as the
    // stride: at width 34 the first byte is 7 * 34 + 7 = 245.
    stbtt_MakeCodepointBitmap(info_.get(), &coverage[static_cast<std::size_t>(kPadding * glyph.width + kPadding)],
                              x1 - x0, y1 - y0, glyph.width, scale, scale, static_cast<int>(codepoint));
    glyph.pixels = DistanceField::fromCoverage(coverage, glyph.width, glyph.height, kDistanceScale);
    return glyph;
}

GlyphBitmap FontFace::rasterizeBuiltIn(char32_t codepoint, float emPixels) const {
    char text[2] = {builtInChar(codepoint), 0};
    struct Vertex {
        float x, y, z;
        unsigned char color[4];
    };
    // Must match the 16-byte vertex that stb_easy_font_print writes: three floats and four colour
    // bytes. With four vertices per quad there is room for 256 quads.
    Vertex quads[1024];
    int quadCount = stb_easy_font_print(0.0f, 0.0f, text, nullptr, quads, sizeof(quads));
    GlyphBitmap glyph;
    if (quadCount == 0) return glyph;

    float unit = emPixels / kBuiltInUnitsPerEm;
    float maxX = 0.0f, maxY = 0.0f;
    for (int i = 0; i < quadCount * 4; ++i) {
        maxX = std::max(maxX, quads[i].x);
        maxY = std::max(maxY, quads[i].y);
    }
    glyph.width = static_cast<int>(std::ceil(maxX * unit)) + 2 * kPadding;
    glyph.height = static_cast<int>(std::ceil(maxY * unit)) + 2 * kPadding;
    glyph.left = -static_cast<float>(kPadding);
    // The text was printed with its top at y = 0 and the baseline lies 7 units lower. At 56 pixels
    // per em a unit is 5.6 pixels, so top is -39.2 - 7 = -46.2.
    glyph.top = -kBuiltInCapUnits * unit - static_cast<float>(kPadding);

    // Paint the segment rectangles with their pixel coverage, then measure distances.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height),
                                       0);
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = &quads[q * 4];
        // Vertices 0 and 2 are opposite corners of the quad, which is enough to describe an
        // axis-aligned rectangle.
        float left = std::min(v[0].x, v[2].x) * unit + kPadding, right = std::max(v[0].x, v[2].x) * unit + kPadding;
        float top = std::min(v[0].y, v[2].y) * unit + kPadding, bottom = std::max(v[0].y, v[2].y) * unit + kPadding;
        // cy and cx are the parts of the pixel the rectangle covers in each direction. A segment
        // from y = 1 to 2 units at 5.6 pixels per unit spans 12.6 to 18.2 after padding: row 12
        // gets 0.4, rows 13 to 17 get 1 and row 18 gets 0.2.
        for (int y = static_cast<int>(top); y < static_cast<int>(std::ceil(bottom)); ++y) {
            float cy = std::min(bottom, static_cast<float>(y + 1)) - std::max(top, static_cast<float>(y));
            for (int x = static_cast<int>(left); x < static_cast<int>(std::ceil(right)); ++x) {
                float cx = std::min(right, static_cast<float>(x + 1)) - std::max(left, static_cast<float>(x));
                auto& pixel = coverage[static_cast<std::size_t>(y * glyph.width + x)];
                // Rectangles that meet inside a pixel add up their shares; the cap at 255 keeps
                // the byte from wrapping.
                pixel = static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(pixel) + cx * cy * 255.0f));
            }
        }
    }
    glyph.pixels = DistanceField::fromCoverage(coverage, glyph.width, glyph.height, kDistanceScale);
    return glyph;
}

} // namespace wr
