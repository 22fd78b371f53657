#pragma once
// Turns the frame's UI items into one vertex list (four vertices per quad, reference pixels) and
// the few draw ranges that differ only in the sprite texture bound, so a whole canvas costs a
// handful of draw calls. Shapes and text work with any texture bound and never split a range.
// Clipping, pressed feedback, fills, drop shadows, text layout and the caret are done here.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "app/render/DrawList.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/SpriteRef.h"

namespace wr {

enum class UiMode : int { Shape = 0, Sprite = 1, Text = 2, Shadow = 3 };

struct UiVertex {
    glm::vec2 position{0.0f}; // reference pixels
    glm::vec2 uv{0.0f};       // sprite uv, or glyph atlas texels
    glm::vec2 local{0.0f};    // reference pixels from the shape's centre
    glm::vec2 halfSize{0.0f}; // of the shape
    glm::u8vec4 color{255};   // not premultiplied
    glm::u8vec4 outline{0};
    glm::vec4 params{0.0f};     // mode, radius or outline width, bevel or softness, unused
    glm::vec2 fill{1.0f, 1.0f}; // radial fill amount (1 = whole), direction (+1 clockwise)
};

struct UiRange {
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    unsigned texture = 0; // sprite texture to bind; 0 = any
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<UiRange> ranges;
    std::size_t quadCount() const { return vertices.size() / 4; }
};

class UiBatch {
public:
    using SpriteLookup = std::function<SpriteRef(const std::string& name)>;
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kPressedShade = 0.8f;

    UiBatch(GlyphAtlas& atlas, SpriteLookup sprites) : atlas_(atlas), sprites_(std::move(sprites)) {}

    UiGeometry build(const std::vector<UiItem>& items, float time);

private:
    struct Quad {
        UiRect rect;  // drawn area
        UiRect shape; // area the shape coordinates refer to
        glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
        glm::vec4 color{1.0f};
        glm::vec4 outline{0.0f};
        glm::vec4 params{0.0f};
        glm::vec2 fill{1.0f, 1.0f};
        unsigned texture = 0;
    };
    void addQuadItem(const UiQuad& quad, const UiItem& item);
    void addTextItem(const UiText& text, const UiItem& item, float time);
    void emit(const Quad& quad, const UiItem& item);

    GlyphAtlas& atlas_;
    SpriteLookup sprites_;
    UiGeometry geometry_;
};

} // namespace wr
