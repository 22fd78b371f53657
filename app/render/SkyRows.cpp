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

// Per row of the framebuffer, the x range (pixels) the projected convex polygon spans at the row's
// centre, a pixel narrower on each side.
void addSpans(const std::vector<glm::vec2>& points, int height, std::vector<std::vector<std::pair<float, float>>>& rows) {
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    for (const glm::vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int first = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int last = std::min(height - 1, static_cast<int>(std::floor(bottom - 0.5f)));
    for (int row = first; row <= last; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
            if (a.y == b.y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
            const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // A pixel of margin on each side against rounding in the rasteriser.
        if (left + 1.0f <= right - 1.0f) rows[static_cast<std::size_t>(row)].emplace_back(left + 1.0f, right - 1.0f);
    }
}

// Whether the spans together reach from the left edge to the right one without a gap.
bool covers(std::vector<std::pair<float, float>>& spans, int width) {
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
    std::vector<std::vector<std::pair<float, float>>> rows(static_cast<std::size_t>(std::max(height, 0)));
    for (const SkyFace& face : faces) {
        Polygon polygon;
        for (const glm::vec3& corner : face) polygon.push_back(viewProjection * glm::vec4(corner, 1.0f));
        polygon = clipDepth(clipDepth(polygon, nearDepth, 1.0f), farDepth, -1.0f);
        if (polygon.size() < 3) continue;
        std::vector<glm::vec2> points;
        for (const glm::vec4& p : polygon)
            points.emplace_back((p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width),
                                (0.5f - p.y / p.w * 0.5f) * static_cast<float>(height));
        addSpans(points, height, rows);
    }
    Range range{0, height};
    while (range.first < range.end && covers(rows[static_cast<std::size_t>(range.first)], width)) ++range.first;
    while (range.end > range.first && covers(rows[static_cast<std::size_t>(range.end - 1)], width)) --range.end;
    return range;
}

} // namespace wr
