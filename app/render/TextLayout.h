#pragma once
// Lays out UTF-8 text with a face of GlyphAtlas: line breaks at "\n", optional word wrap to a
// width, kerning, horizontal alignment, and fitting into a UI rect (vertical alignment, shrink to
// fit). Units are those of the font size given (reference pixels for UI, world units for 3D text);
// y grows downward from the block's top.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/DrawList.h"
#include "app/render/GlyphAtlas.h"

namespace wr {

struct PlacedGlyph {
    glm::vec2 position{0.0f}; // top-left of the glyph's distance-field quad
    glm::vec2 size{0.0f};
    AtlasGlyph glyph; // atlas texels of the quad
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f}; // width of the widest line, height of all lines
    int lineCount = 0;
    bool splitsWord = false; // a word wider than the width was broken between two letters
    float fontSize = 0.0f;   // after shrinking to fit
    bool hasCaret = false;
    glm::vec2 caretTop{0.0f};
    float caretHeight = 0.0f;
};

struct TextStyle {
    float fontSize = 48.0f;
    FontStyle font = FontStyle::Bold;
    float maxWidth = 0.0f; // > 0: lines are aligned in this width, and wrapped when `wrap`
    bool wrap = false;
    UiTextAlign align = UiTextAlign::Left;
};

class TextLayout {
public:
    static TextBlock layout(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, int caretByte = -1);
    // The text of a UI label placed in its rect, in reference pixels. A word too wide for the
    // rect is never broken between letters while a smaller font would keep it whole: the font
    // shrinks until it fits the width (a row of collected letters stays one row).
    static TextBlock layoutInRect(GlyphAtlas& atlas, const UiText& label);

    struct Codepoint {
        char32_t value = 0;
        int byte = 0; // offset of its first byte in the text
    };
    // Invalid bytes decode as U+FFFD.
    static std::vector<Codepoint> decodeUtf8(std::string_view text);

private:
    struct Line {
        int begin = 0; // codepoint indices, end exclusive
        int end = 0;
        float width = 0.0f;
        bool splitsWord = false; // ends inside a word
    };
    static std::vector<Line> breakLines(GlyphAtlas& atlas, const std::vector<Codepoint>& text, const TextStyle& style);
    static float advanceAt(GlyphAtlas& atlas, const std::vector<Codepoint>& text, int i, int lineEnd,
                           const TextStyle& style);
};

} // namespace wr
