// Text layout of UI labels and world letters: wrapping at spaces, alignment of each line, hard
// breaks, fitting into a rect, the caret and UTF-8 decoding. Widths are measured with the same
// faces, so the checks hold for the DejaVu faces and the built-in fallback alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/GlyphAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/TextLayout.h"

namespace wr {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    GlyphAtlas atlas{RendererConfig{}.boldFont, RendererConfig{}.regularFont};

    TextStyle style(float maxWidth, UiTextAlign align, bool wrap = true) const {
        TextStyle s;
        s.fontSize = 40.0f;
        s.maxWidth = maxWidth;
        s.wrap = wrap;
        s.align = align;
        return s;
    }
    float widthOf(const std::string& text) { return TextLayout::layout(atlas, text, style(0, UiTextAlign::Left)).size.x; }
    float lineHeight() const { return atlas.face(FontStyle::Bold).lineHeight() * 40.0f; }
    // Expects `part` (laid out alone) among the glyphs of `block` from `first` on, `lines` lines down.
    void expectPlacedLike(const TextBlock& block, std::size_t first, const TextBlock& part, int lines,
                          const char* what) {
        ASSERT_LE(first + part.glyphs.size(), block.glyphs.size()) << what;
        for (std::size_t i = 0; i < part.glyphs.size(); ++i) {
            EXPECT_NEAR(block.glyphs[first + i].position.x, part.glyphs[i].position.x, 1e-3f) << what << " #" << i;
            EXPECT_NEAR(block.glyphs[first + i].position.y, part.glyphs[i].position.y + lines * lineHeight(), 1e-3f)
                << what << " #" << i;
        }
    }
};

// Each wrapped line sits where it would alone in the same width: a line broken at a space is
// aligned by its own words, not by the start of the word that moved down.
TEST_F(TextLayoutTest, WrappedLinesAlignLikeTheSameLinesAlone) {
    const std::string first = "Grab the letters,", second = "dodge the hurdles";
    float width = std::max(widthOf(first), widthOf(second)) + 20.0f;
    ASSERT_LT(width, widthOf(first + " " + second)) << "the text must need two lines";
    for (UiTextAlign align : {UiTextAlign::Left, UiTextAlign::Center, UiTextAlign::Right}) {
        TextBlock both = TextLayout::layout(atlas, first + " " + second, style(width, align));
        ASSERT_EQ(both.lineCount, 2);
        EXPECT_FALSE(both.splitsWord);
        TextBlock one = TextLayout::layout(atlas, first, style(width, align));
        TextBlock two = TextLayout::layout(atlas, second, style(width, align));
        ASSERT_EQ(both.glyphs.size(), one.glyphs.size() + two.glyphs.size()); // a space has no glyph
        std::string what = "align " + std::to_string(static_cast<int>(align));
        expectPlacedLike(both, 0, one, 0, what.c_str());
        expectPlacedLike(both, one.glyphs.size(), two, 1, what.c_str());
        EXPECT_NEAR(both.size.x, std::max(one.size.x, two.size.x), 1e-3f);
    }
}

TEST_F(TextLayoutTest, HardBreaksStartLinesAndSetTheHeight) {
    TextBlock block = TextLayout::layout(atlas, "AB\n\nCD", style(0, UiTextAlign::Left, false));
    EXPECT_EQ(block.lineCount, 3);
    const FontFace& face = atlas.face(FontStyle::Bold);
    EXPECT_NEAR(block.size.y, 2.0f * lineHeight() + (face.ascent() + face.descent()) * 40.0f, 1e-3f);
    ASSERT_EQ(block.glyphs.size(), 4u);
    expectPlacedLike(block, 0, TextLayout::layout(atlas, "AB", style(0, UiTextAlign::Left)), 0, "AB");
    expectPlacedLike(block, 2, TextLayout::layout(atlas, "CD", style(0, UiTextAlign::Left)), 2, "CD");
}

TEST_F(TextLayoutTest, WithoutSpacesAWordIsSplitOnlyByPlainLayout) {
    const std::string word = "STARFISHMONSTER";
    TextBlock split = TextLayout::layout(atlas, word, style(widthOf(word) * 0.5f, UiTextAlign::Center));
    EXPECT_GE(split.lineCount, 2);
    EXPECT_TRUE(split.splitsWord);

    // A label shrinks instead, so a row of collected letters stays one row inside its bar.
    UiText label;
    label.text = word;
    label.fontSize = 40.0f;
    label.rect = {100, 50, widthOf(word) * 0.5f, 120};
    TextBlock fitted = TextLayout::layoutInRect(atlas, label);
    EXPECT_EQ(fitted.lineCount, 1);
    EXPECT_LT(fitted.fontSize, 40.0f);
    EXPECT_GT(fitted.fontSize, 15.0f) << "no smaller than needed";
    EXPECT_LE(fitted.size.x, label.rect.width);

    // Words that wrap at spaces keep their size.
    label.text = "GOOD RUN AGAIN";
    label.rect.width = widthOf("AGAIN") + 10.0f;
    TextBlock wrapped = TextLayout::layoutInRect(atlas, label);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_FLOAT_EQ(wrapped.fontSize, 40.0f);
}

TEST_F(TextLayoutTest, LabelsSitInTheirRect) {
    UiText label;
    label.text = "Hello";
    label.fontSize = 40.0f;
    label.rect = {200, 100, 600, 300};
    label.align = UiTextAlign::Right;
    const float height = TextLayout::layout(atlas, "Hello", style(600, UiTextAlign::Right)).size.y;
    struct Case {
        UiVerticalAlign align;
        float top; // expected top of the block in the canvas
    };
    for (Case c : {Case{UiVerticalAlign::Top, 100.0f}, Case{UiVerticalAlign::Middle, 100.0f + (300.0f - height) / 2},
                   Case{UiVerticalAlign::Bottom, 400.0f - height}}) {
        label.verticalAlign = c.align;
        TextBlock block = TextLayout::layoutInRect(atlas, label);
        TextBlock loose = TextLayout::layout(atlas, "Hello", style(600, UiTextAlign::Right));
        ASSERT_EQ(block.glyphs.size(), loose.glyphs.size());
        for (std::size_t i = 0; i < block.glyphs.size(); ++i) {
            EXPECT_NEAR(block.glyphs[i].position.x, loose.glyphs[i].position.x + 200.0f, 1e-3f);
            EXPECT_NEAR(block.glyphs[i].position.y, loose.glyphs[i].position.y + c.top, 1e-3f);
        }
    }

    // Shrink to fit: three lines in a rect one line high come down until they fit.
    label.text = "one\ntwo\nthree";
    label.shrinkToFit = true;
    label.rect.height = lineHeight();
    TextBlock fitted = TextLayout::layoutInRect(atlas, label);
    EXPECT_LE(fitted.size.y, label.rect.height);
    EXPECT_LT(fitted.fontSize, 40.0f * 0.5f);
}

TEST_F(TextLayoutTest, TheCaretSitsBeforeItsByte) {
    const FontFace& face = atlas.face(FontStyle::Bold);
    TextBlock block = TextLayout::layout(atlas, "ab cd", style(0, UiTextAlign::Left, false), 3);
    ASSERT_TRUE(block.hasCaret);
    float pen = face.advance('a') + face.kerning('a', 'b') + face.advance('b') + face.kerning('b', ' ') +
                face.advance(' ');
    EXPECT_NEAR(block.caretTop.x, pen * 40.0f, 1e-3f);
    EXPECT_NEAR(block.caretTop.y, 0.0f, 1e-3f);
    TextBlock atEnd = TextLayout::layout(atlas, "ab\ncd", style(0, UiTextAlign::Left, false), 5);
    ASSERT_TRUE(atEnd.hasCaret);
    EXPECT_NEAR(atEnd.caretTop.x, widthOf("cd"), 1.0f);
    EXPECT_NEAR(atEnd.caretTop.y, lineHeight(), 1e-3f);
}

TEST(Utf8, DecodesCodepointsWithTheirByteOffsets) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> values;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"ascii", "Ab", {U'A', U'b'}, {0, 1}},
        {"two bytes", "\xC3\xA9x", {0xE9, U'x'}, {0, 2}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}, {0}},
        {"four bytes", "a\xF0\x9F\x98\x80", {U'a', 0x1F600}, {0, 1}},
        {"stray continuation", "\x80z", {0xFFFD, U'z'}, {0, 1}},
        {"cut short", "\xE2\x82", {0xFFFD, 0xFFFD}, {0, 1}},
        {"bad continuation", "\xC3(", {0xFFFD, U'('}, {0, 1}},
    };
    for (const Case& c : cases) {
        auto decoded = TextLayout::decodeUtf8(c.text);
        ASSERT_EQ(decoded.size(), c.values.size()) << c.name;
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(decoded[i].value, c.values[i]) << c.name << " #" << i;
            EXPECT_EQ(decoded[i].byte, c.bytes[i]) << c.name << " #" << i;
        }
    }
}

} // namespace
} // namespace wr
