#pragma once
// Distance-field glyphs of the game's two faces (bold and regular), rasterised on first use into one
// single-channel atlas, 1024 pixels wide, that grows downward as glyphs are added. The renderer
// uploads the changed rows each frame; the atlas itself knows nothing of OpenGL.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/FontFace.h"

namespace wr {

struct AtlasGlyph {
    int x = 0; // texels in the atlas
    int y = 0;
    int width = 0;
    int height = 0;
    float left = 0.0f;    // em units from the pen to the bitmap's left edge
    float top = 0.0f;     // em units from the baseline down to the bitmap's top edge
    float advance = 0.0f; // em units
};

// Rows of the atlas to upload; `whole` when the atlas was resized or cleared.
struct AtlasChange {
    int firstRow = 0;
    int endRow = 0;
    bool whole = false;
    bool empty() const { return !whole && endRow <= firstRow; }
};

class GlyphAtlas {
public:
    static constexpr float kEmPixels = 56.0f; // glyph size in the atlas
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    GlyphAtlas(const std::string& boldPath, const std::string& regularPath);

    const FontFace& face(FontStyle style) const { return *faces_[index(style)]; }
    // Errors met while opening the faces (missing or broken files), one line each.
    const std::vector<std::string>& errors() const { return errors_; }

    // The glyph, rasterised now if needed. A codepoint the face lacks shows as '?'.
    const AtlasGlyph& glyph(FontStyle style, char32_t codepoint);

    int width() const { return kWidth; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    AtlasChange takeChange();
    // Number of times the atlas ran full and was emptied.
    int resets() const { return resets_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    static int index(FontStyle style) { return style == FontStyle::Bold ? 0 : 1; }
    AtlasGlyph add(const FontFace& face, char32_t codepoint);
    bool place(int width, int height, int& x, int& y);
    bool grow();
    void reset();

    std::array<std::unique_ptr<FontFace>, 2> faces_;
    std::vector<std::string> errors_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<Shelf> shelves_;
    std::vector<std::uint8_t> pixels_;
    int height_ = 256;
    AtlasChange change_{0, 0, true};
    int resets_ = 0;
};

} // namespace wr
