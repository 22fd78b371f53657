#pragma once
// One typeface: a TrueType file read with stb_truetype, or, when no file can be read, a built-in
// blocky ASCII face so text still shows. Metrics are in em units (1 = the font size); glyphs are
// rasterised as signed distance fields for GlyphAtlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace wr {

// A glyph's distance field: `pixels` holds width * height bytes, 128 on the outline, larger
// inside; one unit of value is 1 / kDistanceScale pixels of distance.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    float left = 0.0f; // pixels from the pen position to the bitmap's left edge
    float top = 0.0f;  // pixels from the baseline down to the bitmap's top edge (negative = above)
    std::vector<std::uint8_t> pixels;
};

class FontFace {
public:
    static constexpr int kPadding = 7;                         // pixels of distance around a glyph
    static constexpr float kDistanceScale = 128.0f / kPadding; // value units per pixel

    // Reads a .ttf file. On failure error() says why and the face is the built-in one.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool builtIn() const { return info_ == nullptr; }
    const std::string& error() const { return error_; }

    float ascent() const { return ascent_; }   // em units above the baseline
    float descent() const { return descent_; } // em units below the baseline (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    float capHeight() const { return capHeight_; } // em units, the height of 'H'

    bool hasGlyph(char32_t codepoint) const;
    float advance(char32_t codepoint) const;
    float kerning(char32_t left, char32_t right) const;

    // Distance field of a glyph drawn at `emPixels` pixels per em.
    GlyphBitmap rasterize(char32_t codepoint, float emPixels) const;

private:
    bool load(const std::string& path);
    GlyphBitmap rasterizeBuiltIn(char32_t codepoint, float emPixels) const;
    static char builtInChar(char32_t codepoint);

    std::unique_ptr<stbtt_fontinfo> info_;
    std::vector<unsigned char> data_;
    std::string error_;
    float emScale_ = 1.0f; // font units -> em
    float ascent_ = 0.9f;
    float descent_ = 0.3f;
    float lineGap_ = 0.0f;
    float capHeight_ = 0.7f;
    mutable std::unordered_map<std::uint64_t, float> kerning_;
};

} // namespace wr
