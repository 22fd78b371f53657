/*
 * Groups each range's quads by the program that draws them and writes the groups out as runs over
 * one shared list of quad indices. order() picks a quad's program with shaderFor, takes its
 * bounding box, and asks joinable for a waiting call it may enter; failing that it opens a new
 * one. The waiting calls last for one range, then are flushed in the order they were opened.
 */
#include "app/render/UiRuns.h"

#include <algorithm>

namespace wr {

namespace {

struct Bounds {
    glm::vec2 min;
    glm::vec2 max;
    bool overlaps(const Bounds& o) const {
        // Strict comparisons: boxes that only share an edge do not overlap. A quad ending at x =
        // 10 and one starting at x = 10 can still trade places.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

struct Pending {
    UiShader shader;
    std::vector<std::uint32_t> quads;
    std::vector<Bounds> bounds;
};

Bounds boundsOf(const UiGeometry& geometry, std::size_t quad) {
    Bounds b{geometry.vertices[quad * 4].position, geometry.vertices[quad * 4].position};
    for (std::size_t corner = 1; corner < 4; ++corner) {
        b.min = glm::min(b.min, geometry.vertices[quad * 4 + corner].position);
        b.max = glm::max(b.max, geometry.vertices[quad * 4 + corner].position);
    }
    return b;
}

// The latest call of this kind that the quad can join: none of the calls after it overlaps it.
Pending* joinable(std::vector<Pending>& pending, UiShader shader, const Bounds& bounds) {
    // Newest call first. The shader is compared before the boxes because joining at a call's end
    // keeps the order within it. With calls Shapes, Text waiting, a new Shapes quad over one of
    // the Text quads gets null and so opens a third call.
    for (auto call = pending.rbegin(); call != pending.rend(); ++call) {
        if (call->shader == shader) return &*call;
        for (const Bounds& other : call->bounds)
            if (other.overlaps(bounds)) return nullptr;
    }
    return nullptr;
}

} // namespace

UiShader UiRuns::shaderFor(UiMode mode, bool radialFill, bool bevelled) {
    if (radialFill && mode != UiMode::Text) return UiShader::Radial; // text is never filled radially
    switch (mode) {
    case UiMode::Sprite: return UiShader::Sprite;
    case UiMode::Text: return UiShader::Text;
    case UiMode::Shadow: return UiShader::Shadows;
    case UiMode::Shape: break;
    }
    return bevelled ? UiShader::Shapes : UiShader::FlatShapes;
}

UiDrawOrder UiRuns::order(const UiGeometry& geometry) {
    UiDrawOrder order;
    order.quads.reserve(geometry.quadCount());
    std::vector<Pending> pending;
    for (const UiRange& range : geometry.ranges) {
        pending.clear();
        const std::size_t end = std::min(range.firstQuad + range.quadCount, geometry.quadCount());
        for (std::size_t quad = range.firstQuad; quad < end; ++quad) {
            const UiVertex& corner = geometry.vertices[quad * 4];
            // The mode travels as a float; adding 0.5 before the cut rounds it, so 1.999 gives 2.
            const auto mode = static_cast<UiMode>(static_cast<int>(corner.params.x + 0.5f));
            const UiShader shader = shaderFor(mode, corner.fill.x < 1.0f, corner.params.z > 0.0f);
            const Bounds bounds = boundsOf(geometry, quad);
            Pending* call = joinable(pending, shader, bounds);
            if (!call) call = &pending.emplace_back(Pending{shader, {}, {}});
            call->quads.push_back(static_cast<std::uint32_t>(quad));
            call->bounds.push_back(bounds);
        }
        for (const Pending& call : pending) {
            // first is read before the insert below moves the end: calls of 3 and 2 quads give
            // runs (0, 3) and (3, 2).
            order.runs.push_back({order.quads.size(), call.quads.size(), range.texture, call.shader});
            order.quads.insert(order.quads.end(), call.quads.begin(), call.quads.end());
        }
    }
    return order;
}

} // namespace wr
