#include "app/render/SkyRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace wr {

namespace {

using Polygon = std::vector<glm::vec4>; // clip space

// Keeps the part of the polygon where w * side >= limit * side (side +1: w >= limit; -1: w <= limit).
Polygon clipDepth(const Polygon& in, float limit, float side) {
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const glm::vec4& a = in[i];
        const glm::vec4& b = in[(i + 1) % in.size()];
        const float da = (a.w - limit) * side, db = (b.w - limit) * side;
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// A side of an outline that is not level: x at height y is x0 + (y - y0) * slope, for y0 <= y <= y1.
struct Edge {
    float y0 = 0.0f, y1 = 0.0f, x0 = 0.0f, slope = 0.0f;
};

struct Outline {
    std::vector<Edge> edges; // framebuffer pixels, of a convex outline
    float top = 0.0f;
    float bottom = 0.0f;
};

// The sides of a convex outline (points in order) that are not level, each once, for the many
// rows that cross it: the bottom trim walks hundreds of them every frame.
Outline outlineOf(const std::vector<glm::vec2>& p) {
    Outline outline;
    outline.top = std::numeric_limits<float>::max();
    outline.bottom = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < p.size(); ++i) {
        glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        outline.top = std::min(outline.top, a.y);
        outline.bottom = std::max(outline.bottom, a.y);
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        outline.edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
    }
    return outline;
}

// The x range (pixels) a convex outline spans at height y, a pixel narrower on each side.
bool span(const Outline& outline, float y, std::pair<float, float>& out) {
    if (y < outline.top || y > outline.bottom) return false;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const Edge& e : outline.edges) {
        if (y < e.y0 || y > e.y1) continue;
        const float x = e.x0 + (y - e.y0) * e.slope;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // A pixel of margin on each side against rounding in the rasteriser.
    out = {left + 1.0f, right - 1.0f};
    return out.first <= out.second;
}

// Whether the outlines together reach from the left edge to the right one, without a gap, along
// the centre of a row.
bool coversRow(const std::vector<Outline>& outlines, int row, int width, std::vector<std::pair<float, float>>& spans) {
    const float y = static_cast<float>(row) + 0.5f;
    spans.clear();
    std::pair<float, float> s;
    for (const Outline& outline : outlines)
        if (span(outline, y, s)) spans.push_back(s);
    std::sort(spans.begin(), spans.end());
    float reached = 0.0f;
    for (const auto& [from, to] : spans) {
        if (from > reached) return false;
        reached = std::max(reached, to);
        if (reached >= static_cast<float>(width)) return true;
    }
    return false;
}

} // namespace

SkyRows::Range SkyRows::visible(const std::vector<SkyFace>& faces, const glm::mat4& viewProjection, float nearDepth,
                                float farDepth, int width, int height) {
    std::vector<Outline> outlines;
    for (const SkyFace& face : faces) {
        Polygon polygon;
        for (const glm::vec3& corner : face) polygon.push_back(viewProjection * glm::vec4(corner, 1.0f));
        polygon = clipDepth(clipDepth(polygon, nearDepth, 1.0f), farDepth, -1.0f);
        if (polygon.size() < 3) continue;
        std::vector<glm::vec2> points;
        for (const glm::vec4& p : polygon)
            points.emplace_back((p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width),
                                (0.5f - p.y / p.w * 0.5f) * static_cast<float>(height));
        outlines.push_back(outlineOf(points));
    }
    // Trimmed from the top and from the bottom, row by row, up to the first row left uncovered.
    std::vector<std::pair<float, float>> spans;
    Range range{0, std::max(height, 0)};
    if (outlines.empty()) return range;
    while (range.first < range.end && coversRow(outlines, range.first, width, spans)) ++range.first;
    while (range.end > range.first && coversRow(outlines, range.end - 1, width, spans)) --range.end;
    return range;
}

} // namespace wr
