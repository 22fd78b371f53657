/*
 * Removes or cuts quads that opaque rectangles of later quads hide. The occluders become holes in
 * reference pixels; each quad, taken in drawing order, is tested only against the holes of quads
 * after it, and what remains goes into a new geometry that replaces the old. The occluders must be
 * sorted by quad and made from this same geometry, because its quad indices may shift in the cull.
 */
#include "app/render/UiOcclusion.h"

#include <algorithm>
#include <span>

namespace wr {

namespace {

// Reference pixels.
struct Rect {
    glm::vec2 min;
    glm::vec2 max;
    float area() const { return (max.x - min.x) * (max.y - min.y); }
};

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Valid only for rectangles that overlap: two that miss each other on both axes would give two
// negative sides and a positive product.
float overlapArea(const Rect& a, const Rect& b) {
    const glm::vec2 size = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    return size.x * size.y;
}

// The corners of a UiBatch quad run (x0, y0), (x1, y0), (x1, y1), (x0, y1).
Rect drawnRect(const UiVertex* quad) { return {quad[0].position, quad[2].position}; }

// The parts of r outside an overlapping hole: the bands above and below it, then beside it.
void subtract(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
    if (hole.min.y > r.min.y) out.push_back({r.min, {r.max.x, hole.min.y}});
    if (hole.max.y < r.max.y) out.push_back({{r.min.x, hole.max.y}, r.max});
    // The side pieces span only the rows shared with the hole, so no two pieces overlap and
    // nothing translucent is blended twice. For r (0,0)-(100,100) and a hole (20,30)-(60,70) the
    // areas are 3000, 3000, 800 and 1600: 10000 less the hole's 1600.
    const float top = std::max(r.min.y, hole.min.y), bottom = std::min(r.max.y, hole.max.y);
    if (hole.min.x > r.min.x) out.push_back({{r.min.x, top}, {hole.min.x, bottom}});
    if (hole.max.x < r.max.x) out.push_back({{hole.max.x, top}, {r.max.x, bottom}});
}

void emitPiece(const UiVertex* quad, const Rect& piece, std::vector<UiVertex>& out) {
    const glm::vec2 from = quad[0].position, span = quad[2].position - quad[0].position;
    const glm::vec2 corners[4] = {piece.min, {piece.max.x, piece.min.y}, piece.max, {piece.min.x, piece.max.y}};
    for (const glm::vec2& c : corners) {
        // Colours, half size, params and fill come from the first corner, so the quad's four
        // corners have to agree on them.
        UiVertex v = quad[0];
        v.position = c;
        // No division by zero: a quad without width or height has no overlap area and so is not
        // cut.
        v.uv = glm::mix(quad[0].uv, quad[2].uv, (c - from) / span);
        v.local = quad[0].local + (c - from);
        out.push_back(v);
    }
}

// The parts of a quad's rectangle that the holes of later quads leave: dropped inside one, cut
// around one where enough of it lies under, at most kMaxPieces.
void visiblePieces(const Rect& whole, std::span<const Rect> laterHoles, float leastWorthCutting,
                   std::vector<Rect>& pieces) {
    pieces.assign(1, whole);
    std::vector<Rect> next;
    for (const Rect& hole : laterHoles) {
        if (pieces.empty()) return;
        next.clear();
        for (const Rect& p : pieces) {
            if (!overlaps(p, hole)) next.push_back(p);
            else if (contains(hole, p)) continue; // hidden whole
            else if (overlapArea(p, hole) < leastWorthCutting) next.push_back(p);
            else subtract(p, hole, next);
        }
        // Gives up on this hole and the later ones, keeping the pieces from before it. Seven
        // pieces, one of them cut into four, would make ten and stop here.
        if (next.size() > UiOcclusion::kMaxPieces) return;
        pieces.swap(next);
    }
}

} // namespace

double UiOcclusion::cull(UiGeometry& geometry, const std::vector<UiCover::Occluder>& occluders,
                         const UiScaler& scaler) {
    if (occluders.empty()) return 0.0;
    std::vector<Rect> holes;
    for (const UiCover::Occluder& o : occluders)
        holes.push_back({scaler.toReference({static_cast<float>(o.rect.x0), static_cast<float>(o.rect.y0)}),
                         scaler.toReference({static_cast<float>(o.rect.x1), static_cast<float>(o.rect.y1)})});
    const float pixelsPerArea = scaler.scale() * scaler.scale();
    // Compared with areas in reference pixels: at scale 2 the 32 by 32 pixels become 1024 / 4 =
    // 256.
    const float leastWorthCutting = static_cast<float>(UiCover::kMinOccluder * UiCover::kMinOccluder) / pixelsPerArea;

    UiGeometry kept;
    kept.vertices.reserve(geometry.vertices.size());
    std::vector<Rect> pieces;
    double leftOut = 0.0;
    std::size_t firstLater = 0; // the first occluder of a quad after the current one
    for (const UiRange& range : geometry.ranges) {
        UiRange keptRange{kept.quadCount(), 0, range.texture};
        // firstLater only moves forward, so the ranges must list quads in ascending order. It also
        // passes the quad's own occluder, or a shape would hide itself.
        for (std::size_t quad = range.firstQuad; quad < range.firstQuad + range.quadCount; ++quad) {
            while (firstLater < occluders.size() && occluders[firstLater].quad <= quad) ++firstLater;
            const UiVertex* vertices = &geometry.vertices[quad * 4];
            const Rect whole = drawnRect(vertices);
            visiblePieces(whole, std::span<const Rect>(holes).subspan(firstLater), leastWorthCutting, pieces);
            if (pieces.size() == 1 && pieces[0].min == whole.min && pieces[0].max == whole.max) {
                kept.vertices.insert(kept.vertices.end(), vertices, vertices + 4);
            } else {
                float drawn = 0.0f;
                for (const Rect& p : pieces) {
                    emitPiece(vertices, p, kept.vertices);
                    drawn += p.area();
                }
                leftOut += static_cast<double>((whole.area() - drawn) * pixelsPerArea);
            }
            keptRange.quadCount += pieces.size();
        }
        if (keptRange.quadCount > 0) kept.ranges.push_back(keptRange);
    }
    geometry = std::move(kept);
    return leftOut;
}

} // namespace wr
