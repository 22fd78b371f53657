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

// The framebuffer area where a quad is fully opaque, if it is an opaque square-cornered shape.
bool opaqueBox(const UiGeometry& geometry, std::size_t quad, const UiScaler& scaler, Box& box) {
    const UiVertex& v = geometry.vertices[quad * 4];
    const bool shape = static_cast<int>(v.params.x + 0.5f) == static_cast<int>(UiMode::Shape);
    if (!shape || v.params.y > 0.0f || v.color.w < 255 || v.fill.x < 1.0f) return false;
    // The drawn rectangle (clipped) and the shape it cuts out of (centre and half size).
    glm::vec2 drawnMin = v.position, drawnMax = v.position;
    for (std::size_t corner = 1; corner < 4; ++corner) {
        drawnMin = glm::min(drawnMin, geometry.vertices[quad * 4 + corner].position);
        drawnMax = glm::max(drawnMax, geometry.vertices[quad * 4 + corner].position);
    }
    const glm::vec2 centre = v.position - v.local;
    const glm::vec2 lo = glm::max(drawnMin, centre - v.halfSize), hi = glm::min(drawnMax, centre + v.halfSize);
    box = {scaler.toFramebuffer(lo) + 0.5f, scaler.toFramebuffer(hi) - 0.5f};
    return box.min.x <= box.max.x && box.min.y <= box.max.y;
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

} // namespace wr
