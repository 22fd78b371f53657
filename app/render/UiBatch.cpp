/*
 * Turns UI items into one vertex list plus texture ranges, both in item order. build() empties
 * geometry_ and sends each visible item to addQuadItem() or addTextItem(); these describe their
 * parts as Quads for emit(), which clips them and appends four vertices each. Order of emission is
 * order in the list, so a shadow goes before its sprite and the caret after its text. The first
 * value in params is the mode, which decides what the next ones mean.
 */
#include "app/render/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "app/render/TextLayout.h"

namespace wr {

namespace {

UiRect scaledAboutCentre(const UiRect& r, float scale) {
    float w = r.width * scale, h = r.height * scale;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Rectangles that only touch do not overlap; out is then left unchanged.
bool intersect(const UiRect& a, const UiRect& b, UiRect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

glm::u8vec4 toBytes(glm::vec4 c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

float param(UiMode mode) { return static_cast<float>(static_cast<int>(mode)); }

// Keeps `fill` of a quad's extent (and the matching part of its uv) along one axis.
void cropAxis(float& start, float& length, float& uvStart, float& uvEnd, float fill, bool keepEnd) {
    // With start 10, length 100, uv 0 to 1 and fill 0.25, keeping the end gives start 85, length
    // 25 and uv 0.75 to 1; otherwise start stays 10 and uv ends at 0.25.
    float kept = length * fill, uvKept = (uvEnd - uvStart) * fill;
    if (keepEnd) {
        start += length - kept;
        uvStart = uvEnd - uvKept;
    } else {
        uvEnd = uvStart + uvKept;
    }
    length = kept;
}

} // namespace

UiGeometry UiBatch::build(const std::vector<UiItem>& items, float time) {
    geometry_ = UiGeometry{};
    for (const UiItem& item : items) {
        if (!item.visible || item.alpha <= 0.0f) continue;
        if (const auto* quad = std::get_if<UiQuad>(&item.content)) addQuadItem(*quad, item);
        else addTextItem(std::get<UiText>(item.content), item, time);
    }
    // Hands the result over without a copy and leaves geometry_ in an unspecified state, so the
    // reset at the start of each build is needed.
    return std::move(geometry_);
}

void UiBatch::addQuadItem(const UiQuad& source, const UiItem& item) {
    float fill = std::clamp(source.fillAmount, 0.0f, 1.0f);
    if (source.rect.width <= 0.0f || source.rect.height <= 0.0f || source.color.w <= 0.0f || fill <= 0.0f) return;
    UiRect rect = source.rect;
    glm::vec4 color = source.color;
    color.w *= item.alpha;
    float radius = std::max(source.cornerRadius, 0.0f);
    if (source.pressed) {
        rect = scaledAboutCentre(rect, kPressedScale);
        color = glm::vec4(glm::vec3(color) * kPressedShade, color.w);
        radius *= kPressedScale;
    }
    SpriteRef sprite = sprites_(source.sprite);
    bool shape = sprite.texture == 0;

    if (source.dropShadow) {
        // For a 200 by 100 box the softness is max(6, 7) = 7 and the shadow lies 0.04 * 100 + 4 =
        // 8 lower. The quad is 7 larger on each side to leave room for the fade outside the shape.
        float softness = std::max(6.0f, 0.07f * std::min(rect.width, rect.height));
        Quad shadow;
        shadow.shape = {rect.x, rect.y + 0.04f * rect.height + 4.0f, rect.width, rect.height};
        shadow.rect = {shadow.shape.x - softness, shadow.shape.y - softness, shadow.shape.width + 2 * softness,
                       shadow.shape.height + 2 * softness};
        float shadowRadius = shape ? radius : 0.5f * std::min(rect.width, rect.height);
        shadow.params = {param(UiMode::Shadow), shadowRadius, softness, 0.0f};
        shadow.color = {0.0f, 0.0f, 0.0f, 0.28f * color.w};
        emit(shadow, item);
    }

    Quad q;
    q.rect = rect;
    q.uv = sprite.uv;
    q.color = color;
    q.texture = sprite.texture;
    q.params = {param(shape ? UiMode::Shape : UiMode::Sprite), radius, std::clamp(source.bevel, 0.0f, 1.0f), 0.0f};
    if (fill < 1.0f && source.fillMethod == UiFill::Horizontal)
        cropAxis(q.rect.x, q.rect.width, q.uv.x, q.uv.z, fill, source.fillFromEnd);
    else if (fill < 1.0f && source.fillMethod == UiFill::Vertical)
        cropAxis(q.rect.y, q.rect.height, q.uv.y, q.uv.w, fill, !source.fillFromEnd);
    else if (fill < 1.0f) q.fill = {fill, source.fillFromEnd ? -1.0f : 1.0f};
    // A rounded rectangle shrinks with its fill and keeps its round ends (a growing progress pill);
    // an image is cut.
    q.shape = shape ? q.rect : rect;
    emit(q, item);
}

void UiBatch::addTextItem(const UiText& text, const UiItem& item, float time) {
    // Empty text still goes on when it has a caret, so an empty input can show one.
    if (text.text.empty() && text.caret < 0) return;
    TextBlock block = TextLayout::layoutInRect(atlas_, text);
    glm::vec4 color = text.color, outline = text.outlineColor;
    color.w *= item.alpha;
    outline.w *= item.alpha;
    float scale = 1.0f;
    if (text.pressed) {
        // The text was laid out at its normal size and is scaled as a whole about the rect's
        // centre, so pressing cannot change the line breaks.
        scale = kPressedScale;
        color = glm::vec4(glm::vec3(color) * kPressedShade, color.w);
        outline = glm::vec4(glm::vec3(outline) * kPressedShade, outline.w);
    }
    glm::vec2 centre(text.rect.x + text.rect.width * 0.5f, text.rect.y + text.rect.height * 0.5f);
    auto place = [&](glm::vec2 p) { return centre + (p - centre) * scale; };

    // Outline width: reference pixels -> atlas pixels -> distance-field value units.
    float outlinePixels = std::max(text.outlineWidth, 0.0f) * GlyphAtlas::kEmPixels / block.fontSize;
    float outlineWidth = outline.w > 0.0f ? std::min(outlinePixels * FontFace::kDistanceScale / 255.0f, 0.45f) : 0.0f;
    for (const PlacedGlyph& g : block.glyphs) {
        Quad q;
        glm::vec2 topLeft = place(g.position);
        q.rect = {topLeft.x, topLeft.y, g.size.x * scale, g.size.y * scale};
        q.shape = q.rect;
        q.uv = {static_cast<float>(g.glyph.x), static_cast<float>(g.glyph.y),
                static_cast<float>(g.glyph.x + g.glyph.width), static_cast<float>(g.glyph.y + g.glyph.height)};
        q.color = color;
        q.outline = outline;
        q.params = {param(UiMode::Text), outlineWidth, 0.0f, 0.0f};
        emit(q, item);
    }
    // Blinks: shown while the fractional part of time is below 0.55 and hidden for the rest.
    // Negative times count as 0.
    if (block.hasCaret && std::fmod(std::max(time, 0.0f), 1.0f) < 0.55f) {
        Quad caret;
        glm::vec2 top = place(block.caretTop);
        float width = std::max(3.0f, block.fontSize * 0.07f) * scale;
        caret.rect = {top.x - width * 0.5f, top.y, width, block.caretHeight * scale};
        caret.shape = caret.rect;
        caret.color = color;
        caret.params = {param(UiMode::Shape), width * 0.5f, 0.0f, 0.0f};
        emit(caret, item);
    }
}

void UiBatch::emit(const Quad& q, const UiItem& item) {
    UiRect drawn = q.rect;
    if (item.clip && !intersect(q.rect, *item.clip, drawn)) return;
    // Also protects the division by q.rect's size below: a drawn area above zero means that q.rect
    // has one too.
    if (drawn.width <= 0.0f || drawn.height <= 0.0f) return;

    std::vector<UiRange>& ranges = geometry_.ranges;
    // A range holds at most one texture, and quads without one join the current range. Textures 0,
    // 5, 0, 7 give a range of three quads with texture 5, then one with texture 7. The quad count
    // is read before this quad's vertices are added, so it is the index of the range's first quad.
    if (ranges.empty() || (q.texture != 0 && ranges.back().texture != 0 && ranges.back().texture != q.texture))
        ranges.push_back({geometry_.quadCount(), 0, q.texture});
    if (q.texture != 0) ranges.back().texture = q.texture;
    ++ranges.back().quadCount;

    glm::vec2 shapeCentre(q.shape.x + q.shape.width * 0.5f, q.shape.y + q.shape.height * 0.5f);
    glm::vec2 halfSize(q.shape.width * 0.5f, q.shape.height * 0.5f);
    glm::u8vec4 color = toBytes(q.color), outline = toBytes(q.outline);
    const glm::vec2 corners[4] = {{drawn.x, drawn.y},
                                  {drawn.x + drawn.width, drawn.y},
                                  {drawn.x + drawn.width, drawn.y + drawn.height},
                                  {drawn.x, drawn.y + drawn.height}};
    for (const glm::vec2& p : corners) {
        // uv and shape coordinates follow the position linearly, so a clipped quad keeps them.
        glm::vec2 t = (p - glm::vec2(q.rect.x, q.rect.y)) / glm::vec2(q.rect.width, q.rect.height);
        UiVertex v;
        v.position = p;
        v.uv = glm::mix(glm::vec2(q.uv.x, q.uv.y), glm::vec2(q.uv.z, q.uv.w), t);
        // Measured from the centre of the whole shape and not of the clipped part, so a clip cuts
        // through a rounded corner instead of moving it.
        v.local = p - shapeCentre;
        v.halfSize = halfSize;
        v.color = color;
        v.outline = outline;
        v.params = q.params;
        v.fill = q.fill;
        geometry_.vertices.push_back(v);
    }
}

} // namespace wr
