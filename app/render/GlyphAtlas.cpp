/*
 * Packs glyph bitmaps into horizontal shelves and remembers where they went. glyph() answers from
 * its map or calls add(), which rasterises, finds room through place() and copies the pixels;
 * place() may grow() the atlas, and add() falls back on reset() when that is not enough. Changed
 * rows gather in change_ until takeChange() hands them over and clears the record.
 */
#include "app/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace wr {

namespace {
constexpr int kGap = 1; // texels between glyphs
}

GlyphAtlas::GlyphAtlas(const std::string& boldPath, const std::string& regularPath) {
    faces_[0] = std::make_unique<FontFace>(boldPath);
    faces_[1] = std::make_unique<FontFace>(regularPath);
    for (const auto& face : faces_)
        if (!face->error().empty()) errors_.push_back(face->error());
    pixels_.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
}

const AtlasGlyph& GlyphAtlas::glyph(FontStyle style, char32_t codepoint) {
    const FontFace& f = face(style);
    // Swapped before the key is made, so all codepoints a face lacks share its '?' entry. The
    // space is exempt, or a face without one would print question marks between words.
    if (codepoint != ' ' && !f.hasGlyph(codepoint)) codepoint = '?';
    std::uint64_t key = (static_cast<std::uint64_t>(index(style)) << 32) | codepoint;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // add() can empty the map through reset(), so a reference returned by an earlier call may
    // dangle after this one; copy what must last.
    return glyphs_.emplace(key, add(f, codepoint)).first->second;
}

AtlasGlyph GlyphAtlas::add(const FontFace& face, char32_t codepoint) {
    AtlasGlyph g;
    g.advance = face.advance(codepoint);
    GlyphBitmap bitmap = face.rasterize(codepoint, kEmPixels);
    // A blank glyph takes no atlas space but still carries its advance.
    if (bitmap.width == 0 || bitmap.height == 0) return g;
    int x = 0, y = 0;
    if (!place(bitmap.width, bitmap.height, x, y)) {
        // Full at the largest size: start again; glyphs are rasterised anew as they are asked for.
        reset();
        if (!place(bitmap.width, bitmap.height, x, y)) return g;
    }
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>((y + row) * kWidth + x)],
                    &bitmap.pixels[static_cast<std::size_t>(row * bitmap.width)],
                    static_cast<std::size_t>(bitmap.width));
    // An empty record starts at row 0, which the min below would keep; it is first moved to this
    // glyph. Rows 100 to 140 followed by 60 to 90 then merge to 60 to 140.
    if (change_.empty()) change_ = {y, y + bitmap.height, false};
    change_.firstRow = std::min(change_.firstRow, y);
    change_.endRow = std::max(change_.endRow, y + bitmap.height);
    g.x = x;
    g.y = y;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.left = bitmap.left / kEmPixels;
    g.top = bitmap.top / kEmPixels;
    return g;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    if (width + kGap > kWidth) return false;
    // A shelf 48 texels tall takes glyphs 36 to 48 tall: 36 * 4 = 144 just meets 48 * 3.
    for (Shelf& shelf : shelves_) {
        // Reuse a shelf only when the glyph is not much shorter, so little space is wasted.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width + kGap <= kWidth) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += width + kGap;
            return true;
        }
    }
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height + kGap;
    while (top + height > height_)
        if (!grow()) return false;
    shelves_.push_back({top, height, width + kGap});
    x = 0;
    y = top;
    return true;
}

bool GlyphAtlas::grow() {
    if (height_ >= kMaxHeight) return false;
    height_ *= 2;
    // The width is fixed, so added rows leave existing texels and stored glyph positions where
    // they were.
    pixels_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
    change_ = {0, height_, true};
    return true;
}

void GlyphAtlas::reset() {
    glyphs_.clear();
    shelves_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    change_ = {0, height_, true};
    ++resets_;
}

AtlasChange GlyphAtlas::takeChange() {
    AtlasChange change = change_;
    change_ = {0, 0, false};
    return change;
}

} // namespace wr
