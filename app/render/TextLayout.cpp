/*
 * Turns a UTF-8 string into placed glyphs: decodeUtf8() yields codepoints that remember their byte
 * offset, breakLines() groups them into measured lines, and layout() walks the lines to place
 * glyphs and the caret. Lines are index ranges in the codepoint list, while the caret is a byte
 * offset in the text. layoutInRect() repeats the whole chain for each smaller font size, because
 * line breaks depend on it, and then moves the result into the label's rect.
 */
#include "app/render/TextLayout.h"

#include <algorithm>

namespace wr {

std::vector<TextLayout::Codepoint> TextLayout::decodeUtf8(std::string_view text) {
    std::vector<Codepoint> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, or 0 if it cannot start one. For the bytes C3
        // A9 the length is 2, the lead leaves 3, and 3 * 64 + 0x29 = 0xE9.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        out.push_back({valid ? value : U'\uFFFD', static_cast<int>(i)});
        // A bad sequence skips only one byte, so C3 followed by the letter A gives U+FFFD and then
        // a normal A.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

float TextLayout::advanceAt(GlyphAtlas& atlas, const std::vector<Codepoint>& text, int i, int lineEnd,
                            const TextStyle& style) {
    const auto index = static_cast<std::size_t>(i);
    float advance = atlas.glyph(style.font, text[index].value).advance;
    // Kerning applies to a pair on the same line, so the last codepoint before lineEnd gets none.
    // The sum is in ems until the font size is applied.
    if (i + 1 < lineEnd) advance += atlas.face(style.font).kerning(text[index].value, text[index + 1].value);
    return advance * style.fontSize;
}

std::vector<TextLayout::Line> TextLayout::breakLines(GlyphAtlas& atlas, const std::vector<Codepoint>& text,
                                                     const TextStyle& style) {
    std::vector<Line> lines;
    const int count = static_cast<int>(text.size());
    const bool wrap = style.wrap && style.maxWidth > 0.0f;
    int start = 0;
    // Using <= gives an empty last line after a trailing newline and one line for empty text. The
    // result therefore always has a line, which layout() relies on when it subtracts one from the
    // count.
    while (start <= count) {
        int hardEnd = start;
        while (hardEnd < count && text[static_cast<std::size_t>(hardEnd)].value != '\n') ++hardEnd;

        Line line{start, start, 0.0f};
        float pen = 0.0f;
        int lastSpace = -1;
        float widthBeforeSpace = 0.0f; // of the line up to the last space, without it
        for (int i = start; i < hardEnd; ++i) {
            bool space = text[static_cast<std::size_t>(i)].value == ' ';
            float advance = advanceAt(atlas, text, i, hardEnd, style);
            // Spaces do not trigger a wrap, and i > line.begin avoids an empty line before a glyph
            // wider than maxWidth. With advances of 10 and a maxWidth of 45, "ab cd" overflows at
            // d, so the first line ends before the space with width 20.
            if (wrap && !space && i > line.begin && pen + advance > style.maxWidth) {
                bool atSpace = lastSpace > line.begin;
                line.end = atSpace ? lastSpace : i;
                line.splitsWord = !atSpace;
                if (atSpace) line.width = widthBeforeSpace; // not the start of the word moved down
                lines.push_back(line);
                int next = atSpace ? lastSpace + 1 : i;
                line = Line{next, next, 0.0f};
                lastSpace = -1;
                pen = 0.0f;
                // In that example c has already moved to the new line, so the pen is measured
                // again and stands at 10 before d is added.
                for (int k = next; k < i; ++k) pen += advanceAt(atlas, text, k, hardEnd, style);
                line.width = pen;
            }
            if (space) {
                lastSpace = i;
                widthBeforeSpace = line.width;
            }
            pen += advance;
            if (!space) line.width = pen; // trailing spaces do not count toward the width
        }
        line.end = hardEnd;
        lines.push_back(line);
        start = hardEnd + 1;
    }
    return lines;
}

TextBlock TextLayout::layout(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, int caretByte) {
    TextBlock block;
    block.fontSize = style.fontSize;
    const FontFace& face = atlas.face(style.font);
    std::vector<Codepoint> codepoints = decodeUtf8(text);
    std::vector<Line> lines = breakLines(atlas, codepoints, style);

    float lineHeight = face.lineHeight() * style.fontSize;
    for (const Line& line : lines) {
        block.size.x = std::max(block.size.x, line.width);
        block.splitsWord = block.splitsWord || line.splitsWord;
    }
    float alignWidth = style.maxWidth > 0.0f ? style.maxWidth : block.size.x;
    block.lineCount = static_cast<int>(lines.size());
    block.size.y =
        static_cast<float>(lines.size() - 1) * lineHeight + (face.ascent() + face.descent()) * style.fontSize;
    block.caretHeight = (face.ascent() + face.descent()) * style.fontSize;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = style.align == UiTextAlign::Left     ? 0.0f
                  : style.align == UiTextAlign::Center ? (alignWidth - line.width) * 0.5f
                                                       : alignWidth - line.width;
        float top = static_cast<float>(l) * lineHeight;
        float baseline = top + face.ascent() * style.fontSize;
        for (int i = line.begin; i < line.end; ++i) {
            const Codepoint& cp = codepoints[static_cast<std::size_t>(i)];
            // The caret goes before the first codepoint at or after its byte, so an offset inside
            // a multi-byte character moves to the next one.
            if (caretByte >= 0 && !block.hasCaret && cp.byte >= caretByte) {
                block.hasCaret = true;
                block.caretTop = {x, top};
            }
            AtlasGlyph g = atlas.glyph(style.font, cp.value);
            if (g.width > 0) {
                float texelToUnits = style.fontSize / GlyphAtlas::kEmPixels;
                PlacedGlyph placed;
                placed.position = {x + g.left * style.fontSize, baseline + g.top * style.fontSize};
                placed.size = glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * texelToUnits;
                placed.glyph = g;
                block.glyphs.push_back(placed);
            }
            x += advanceAt(atlas, codepoints, i, line.end, style);
        }
        // Covers a caret behind a line's last codepoint, at a newline or the end of the text; at a
        // wrap it goes to the start of the next line instead. In "ab\ncd" byte 2 is after b and
        // byte 3 before c. The last-line test comes first because line.end may then lie past the
        // list.
        bool caretEndsLine = l + 1 == lines.size() || codepoints[static_cast<std::size_t>(line.end)].value == '\n';
        if (caretByte >= 0 && !block.hasCaret && caretEndsLine) {
            int nextByte = l + 1 == lines.size() ? static_cast<int>(text.size())
                                                 : codepoints[static_cast<std::size_t>(line.end)].byte;
            if (caretByte <= nextByte) {
                block.hasCaret = true;
                block.caretTop = {x, top};
            }
        }
    }
    return block;
}

TextBlock TextLayout::layoutInRect(GlyphAtlas& atlas, const UiText& label) {
    TextStyle style;
    style.fontSize = std::max(label.fontSize, 1.0f);
    style.font = label.font;
    style.maxWidth = std::max(label.rect.width, 0.0f);
    style.wrap = label.wrap;
    style.align = label.align;

    TextBlock block = layout(atlas, label.text, style, label.caret);
    constexpr float kSmallest = 8.0f;
    auto tooBig = [&] {
        // A split word asks for a smaller font even without shrinkToFit.
        if (block.splitsWord) return true;
        return label.shrinkToFit && (block.size.y > label.rect.height || block.size.x > label.rect.width);
    };
    // Shrinks by a tenth per step and stops exactly at 8: from 48 that is at most 18 more layouts.
    // Text still too big at 8 is kept and overflows.
    while (tooBig() && style.fontSize > kSmallest) {
        style.fontSize = std::max(style.fontSize * 0.9f, kSmallest);
        block = layout(atlas, label.text, style, label.caret);
    }

    float offsetY = label.verticalAlign == UiVerticalAlign::Top      ? 0.0f
                    : label.verticalAlign == UiVerticalAlign::Middle ? (label.rect.height - block.size.y) * 0.5f
                                                                     : label.rect.height - block.size.y;
    glm::vec2 origin(label.rect.x, label.rect.y + offsetY);
    for (PlacedGlyph& g : block.glyphs) g.position += origin;
    block.caretTop += origin;
    return block;
}

} // namespace wr
