#include "app/render/UiCover.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wr {

namespace {

struct Box {
    glm::vec2 min;
    glm::vec2 max;
};

// A quad that draws an opaque shape (full opacity, no radial fill): its rounding radius, the
// rectangle it is drawn in (clipped) and the shape's own, in reference pixels.
struct OpaqueShape {
    float radius = 0.0f;
    Box drawn;
    Box shape;
};

bool opaqueShape(const UiGeometry& geometry, std::size_t quad, OpaqueShape& out) {
    const UiVertex& v = geometry.vertices[quad * 4];
    const bool shape = static_cast<int>(v.params.x + 0.5f) == static_cast<int>(UiMode::Shape);
    if (!shape || v.color.w < 255 || v.fill.x < 1.0f) return false;
    out.drawn = {v.position, v.position};
    for (std::size_t corner = 1; corner < 4; ++corner) {
        out.drawn.min = glm::min(out.drawn.min, geometry.vertices[quad * 4 + corner].position);
        out.drawn.max = glm::max(out.drawn.max, geometry.vertices[quad * 4 + corner].position);
    }
    const glm::vec2 centre = v.position - v.local;
    out.shape = {centre - v.halfSize, centre + v.halfSize};
    out.radius = std::clamp(v.params.y, 0.0f, std::min(v.halfSize.x, v.halfSize.y)); // as the shader clamps it
    return true;
}

// The framebuffer pixel centres at least half a pixel inside part of a shape (in reference
// pixels) and inside the rectangle it is drawn in: there the shape's edge smoothing leaves it
// fully opaque.
bool insideBox(const Box& part, const Box& drawn, const UiScaler& scaler, Box& box) {
    const glm::vec2 lo = glm::max(drawn.min, part.min), hi = glm::min(drawn.max, part.max);
    box = {scaler.toFramebuffer(lo) + 0.5f, scaler.toFramebuffer(hi) - 0.5f};
    return box.min.x <= box.max.x && box.min.y <= box.max.y;
}

// The framebuffer area where a quad is fully opaque, if it is an opaque square-cornered shape.
bool opaqueBox(const UiGeometry& geometry, std::size_t quad, const UiScaler& scaler, Box& box) {
    OpaqueShape s;
    return opaqueShape(geometry, quad, s) && s.radius <= 0.0f && insideBox(s.shape, s.drawn, scaler, box);
}

// The pixels whose centres a box holds, if they are at least `least` on both sides.
bool pixelsOf(const Box& box, int width, int height, int least, UiCover::PixelRect& out) {
    out.x0 = std::max(static_cast<int>(std::ceil(box.min.x - 0.5f)), 0);
    out.y0 = std::max(static_cast<int>(std::ceil(box.min.y - 0.5f)), 0);
    out.x1 = std::min(static_cast<int>(std::floor(box.max.x - 0.5f)) + 1, width);
    out.y1 = std::min(static_cast<int>(std::floor(box.max.y - 0.5f)) + 1, height);
    return out.x1 - out.x0 >= least && out.y1 - out.y0 >= least;
}

// Whether the boxes' x ranges together contain every pixel centre from 0.5 to width - 0.5.
bool coversRow(std::vector<std::pair<float, float>>& spans, int width) {
    std::sort(spans.begin(), spans.end());
    float reached = 0.5f; // the next pixel centre still to cover
    for (const auto& [from, to] : spans) {
        if (from > reached) return false;
        reached = std::max(reached, std::floor(to - 0.5f) + 1.5f);
        if (reached > static_cast<float>(width) - 0.5f) return true;
    }
    return false;
}

} // namespace

UiCover::Bands UiCover::coveredBands(const UiGeometry& geometry, const UiScaler& scaler, int width, int height) {
    std::vector<Box> boxes;
    for (std::size_t quad = 0; quad < geometry.quadCount(); ++quad) {
        Box box;
        if (opaqueBox(geometry, quad, scaler, box)) boxes.push_back(box);
    }
    Bands bands;
    if (boxes.empty() || width <= 0 || height <= 0) return bands;
    // Rows crossed by the same boxes share the answer: only where one begins or ends is a row
    // sorted and walked again.
    std::vector<std::pair<float, float>> spans, previous;
    bool previousCovered = false;
    auto covered = [&](int row) {
        const float y = static_cast<float>(row) + 0.5f;
        spans.clear();
        for (const Box& b : boxes)
            if (b.min.y <= y && y <= b.max.y) spans.emplace_back(b.min.x, b.max.x);
        if (spans == previous) return previousCovered; // no boxes before the first row: not covered
        previous = spans;
        previousCovered = coversRow(spans, width);
        return previousCovered;
    };
    while (bands.top < height && covered(bands.top)) ++bands.top;
    while (bands.top + bands.bottom < height && covered(height - 1 - bands.bottom)) ++bands.bottom;
    return bands;
}

std::vector<UiCover::Occluder> UiCover::occluders(const UiGeometry& geometry, const UiScaler& scaler, int width,
                                                  int height) {
    std::vector<Occluder> rects;
    for (std::size_t quad = 0; quad < geometry.quadCount(); ++quad) {
        OpaqueShape s;
        if (!opaqueShape(geometry, quad, s)) continue;
        // Inside a rounded rectangle, the bars of the cross between its corners' circles are as
        // opaque as a square shape.
        const glm::vec2 r(s.radius);
        const Box bars[2] = {{s.shape.min + glm::vec2(r.x, 0.0f), s.shape.max - glm::vec2(r.x, 0.0f)},
                             {s.shape.min + glm::vec2(0.0f, r.y), s.shape.max - glm::vec2(0.0f, r.y)}};
        for (int i = 0; i < (s.radius > 0.0f ? 2 : 1); ++i) {
            Box box;
            PixelRect rect;
            if (insideBox(bars[i], s.drawn, scaler, box) && pixelsOf(box, width, height, kMinOccluder, rect))
                rects.push_back({quad, rect});
        }
    }
    return rects;
}

} // namespace wr
