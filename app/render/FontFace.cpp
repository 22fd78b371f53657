#include "app/render/FontFace.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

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
    if (!load(path)) info_.reset();
}

FontFace::~FontFace() = default;

bool FontFace::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error_ = "font file " + path + " could not be opened; using the built-in font";
        return false;
    }
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    info_ = std::make_unique<stbtt_fontinfo>();
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (data_.empty() || offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset)) {
        error_ = "font file " + path + " is not a TrueType font; using the built-in font";
        data_.clear();
        return false;
    }
    emScale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * emScale_;
    descent_ = -static_cast<float>(descent) * emScale_;
    lineGap_ = static_cast<float>(lineGap) * emScale_;
    return true;
}

char FontFace::builtInChar(char32_t codepoint) {
    if (codepoint >= 32 && codepoint < 127) return static_cast<char>(codepoint);
    return '?';
}

bool FontFace::hasGlyph(char32_t codepoint) const {
    if (!info_) return codepoint >= 32 && codepoint < 127;
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

float FontFace::advance(char32_t codepoint) const {
    if (!info_) {
        char text[2] = {builtInChar(codepoint), 0};
        return static_cast<float>(stb_easy_font_width(text)) / kBuiltInUnitsPerEm;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * emScale_;
}

float FontFace::kerning(char32_t left, char32_t right) const {
    if (!info_) return 0.0f;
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
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(info_.get(), emScale_ * emPixels, static_cast<int>(codepoint),
                                               kPadding, 128, kDistanceScale, &width, &height, &xoff, &yoff);
    if (!sdf) return glyph; // blank glyph (a space)
    glyph.width = width;
    glyph.height = height;
    glyph.left = static_cast<float>(xoff);
    glyph.top = static_cast<float>(yoff);
    glyph.pixels.assign(sdf, sdf + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    stbtt_FreeSDF(sdf, nullptr);
    return glyph;
}

GlyphBitmap FontFace::rasterizeBuiltIn(char32_t codepoint, float emPixels) const {
    char text[2] = {builtInChar(codepoint), 0};
    struct Vertex { float x, y, z; unsigned char color[4]; };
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
    glyph.top = -kBuiltInCapUnits * unit - static_cast<float>(kPadding);

    // Distance to the nearest segment rectangle, by brute force: the face is only a fallback.
    glyph.pixels.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            float px = (static_cast<float>(x - kPadding) + 0.5f) / unit;
            float py = (static_cast<float>(y - kPadding) + 0.5f) / unit;
            float best = 1e9f;
            for (int q = 0; q < quadCount; ++q) {
                const Vertex* v = &quads[q * 4];
                float cx = (v[0].x + v[2].x) * 0.5f, cy = (v[0].y + v[2].y) * 0.5f;
                float hx = std::abs(v[2].x - v[0].x) * 0.5f, hy = std::abs(v[2].y - v[0].y) * 0.5f;
                float dx = std::abs(px - cx) - hx, dy = std::abs(py - cy) - hy;
                float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
                best = std::min(best, outside + std::min(std::max(dx, dy), 0.0f));
            }
            float value = 128.0f - best * unit * kDistanceScale;
            glyph.pixels[static_cast<std::size_t>(y * glyph.width + x)] =
                static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
    return glyph;
}

} // namespace wr
