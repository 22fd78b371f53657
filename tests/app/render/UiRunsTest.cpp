// The UI's draw calls: one program each, as few as the overlaps allow, and wherever quads overlap
// they are drawn in their original order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/render/UiRuns.h"

namespace wr {
namespace {

// Turns short lists of quads into UiGeometry, lets UiRuns::order arrange them and checks the draw
// calls that come back. In the result, order.quads lists quad indices in drawing order, and each
// run names a stretch of that list by first and count. One test compares whole orders as text for
// small, telling stacks; the other checks the general rules on 300 generated quads, where exact
// results would say little.
struct Q {
    UiMode mode;
    UiRect rect;
    float fill = 1.0f;  // radial fill amount
    float bevel = 1.0f; // a shape's glossy face (0: flat)
};

// The ranges are taken over unchecked, so the caller must make them fit the quads; they count
// quads, not vertices.
UiGeometry geometry(const std::vector<Q>& quads, const std::vector<UiRange>& ranges) {
    UiGeometry g;
    for (const Q& q : quads) {
        // Goes round the rectangle from its x, y corner, so the first and third vertex of a quad
        // are opposite corners.
        const glm::vec2 corners[4] = {{q.rect.x, q.rect.y},
                                      {q.rect.x + q.rect.width, q.rect.y},
                                      {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                                      {q.rect.x, q.rect.y + q.rect.height}};
        for (const glm::vec2& p : corners) {
            UiVertex v;
            v.position = p;
            // Mode, fill and bevel travel as floats inside the vertex, repeated on all four
            // corners; the other attributes keep their defaults.
            v.params.x = static_cast<float>(static_cast<int>(q.mode));
            v.fill.x = q.fill;
            v.params.z = q.bevel;
            g.vertices.push_back(v);
        }
    }
    g.ranges = ranges;
    return g;
}

// "kind:quads/texture" per call, e.g. "shapes:0,1/t0 text:2/t0".
std::string describe(const UiDrawOrder& order) {
    // Indexed by the shader's enum value, so the names must stay in the enum's order and grow with
    // it.
    const char* names[] = {"shapes", "flat", "shadows", "sprite", "text", "radial"};
    std::string out;
    for (const UiRun& r : order.runs) {
        out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(r.shader)] + ":";
        for (std::size_t i = 0; i < r.count; ++i)
            out += (i ? "," : "") + std::to_string(order.quads[r.first + i]);
        out += "/t" + std::to_string(r.texture);
    }
    return out;
}

TEST(UiRunsTest, CallsPerKindJoinedWhereNothingOverlapsInBetween) {
    using M = UiMode;
    // a and b lie 100 units apart, while inA is inside a. Quads at a and inA must therefore keep
    // their order, and those at b may be passed by either.
    const UiRect a{0, 0, 100, 100}, b{200, 0, 100, 100}, inA{10, 10, 50, 50};
    struct Case {
        const char* what;
        std::vector<Q> quads;
        // First quad, quad count, texture: {0, 4, 7} is four quads from quad 0 with texture 7,
        // printed as /t7.
        std::vector<UiRange> ranges;
        // Compared exactly, run order included. Text at a, shape at b, text at inA gives
        // "text:0,2/t0 shapes:1/t0", since quad 2 may move ahead of quad 1; with the shape at a it
        // could not, and three calls remain.
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"drop shadows join drop shadows, shapes join shapes",
         {{M::Shadow, a}, {M::Shape, a}, {M::Shadow, b}, {M::Shape, b}}, {{0, 4, 0}}, "shadows:0,2/t0 shapes:1,3/t0"},
        {"one button: shadow, face, icon, label on top of each other",
         {{M::Shadow, a}, {M::Shape, a}, {M::Sprite, inA}, {M::Text, inA}}, {{0, 4, 7}},
         "shadows:0/t7 shapes:1/t7 sprite:2/t7 text:3/t7"},
        {"two buttons apart take no more calls than one",
         {{M::Shadow, a}, {M::Shape, a}, {M::Sprite, inA}, {M::Text, inA}, {M::Shadow, b}, {M::Shape, b},
          {M::Sprite, b}, {M::Text, b}},
         {{0, 8, 7}}, "shadows:0,4/t7 shapes:1,5/t7 sprite:2,6/t7 text:3,7/t7"},
        {"only radially filled shapes and sprites pay for the fill; text is never filled radially",
         {{M::Shape, a, 0.5f}, {M::Shape, b}, {M::Sprite, inA, 0.25f}, {M::Text, b, 0.5f}}, {{0, 4, 0}},
         "radial:0,2/t0 shapes:1/t0 text:3/t0"},
        {"flat shapes (no bevel) have their own program", {{M::Shape, a, 1.0f, 0.0f}, {M::Shape, b}, {M::Shape, inA}},
         {{0, 3, 0}}, "flat:0/t0 shapes:1,2/t0"},
        {"text over a shape over text keeps its order", {{M::Text, a}, {M::Shape, a}, {M::Text, inA}}, {{0, 3, 0}},
         "text:0/t0 shapes:1/t0 text:2/t0"},
        {"text passes a shape elsewhere to join text it lies on", {{M::Text, a}, {M::Shape, b}, {M::Text, inA}},
         {{0, 3, 0}}, "text:0,2/t0 shapes:1/t0"},
        {"a range boundary separates calls of one kind", {{M::Sprite, a}, {M::Sprite, b}}, {{0, 1, 7}, {1, 1, 9}},
         "sprite:0/t7 sprite:1/t9"},
        {"no quads, no calls", {}, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(UiRuns::order(geometry(c.quads, c.ranges))), c.expected) << c.what;
}

TEST(UiRunsTest, EveryQuadOnceAndOverlappingQuadsInTheirOrder) {
    // Many quads of mixed kinds, sizes and places from a fixed sequence.
    std::uint32_t state = 12345;
    // Returns 0 to n - 1, so n must not be 0. Unsigned wrap-around keeps the sequence the same
    // everywhere, and the shift drops the low bits, which repeat quickly in this kind of
    // generator.
    auto next = [&](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    std::vector<Q> quads;
    for (int i = 0; i < 300; ++i) {
        const UiMode modes[] = {UiMode::Shape, UiMode::Sprite, UiMode::Text, UiMode::Shadow};
        // A braced list is evaluated left to right, so mode, x, y, width and height always draw
        // from the sequence in that order. The 1 + keeps sizes from being zero.
        quads.push_back({modes[next(4)], UiRect{static_cast<float>(next(1000)), static_cast<float>(next(1800)),
                                                static_cast<float>(1 + next(200)), static_cast<float>(1 + next(200))}});
    }
    // A single range, so no boundary limits which calls can be joined.
    const UiGeometry g = geometry(quads, {{0, 300, 0}});
    const UiDrawOrder order = UiRuns::order(g);
    ASSERT_EQ(order.quads.size(), quads.size());
    // The inverse of order.quads: where each quad is drawn, or -1 until seen. Equal sizes and no
    // repeats together mean that none is missing.
    std::vector<int> position(quads.size(), -1);
    for (std::size_t i = 0; i < order.quads.size(); ++i) {
        ASSERT_EQ(position[order.quads[i]], -1) << "quad " << order.quads[i] << " drawn twice";
        position[order.quads[i]] = static_cast<int>(i);
    }
    auto overlap = [](const UiRect& p, const UiRect& q) {
        // Strict comparisons: quads that merely share an edge do not count as overlapping.
        return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
    };
    for (std::size_t i = 0; i < quads.size(); ++i)
        for (std::size_t j = i + 1; j < quads.size(); ++j)
            if (overlap(quads[i].rect, quads[j].rect)) {
                EXPECT_LT(position[i], position[j]) << "quads " << i << " and " << j << " overlap";
            }
    EXPECT_LT(order.runs.size(), quads.size() / 2) << "calls are joined";
    std::size_t covered = 0;
    for (const UiRun& run : order.runs) {
        // Runs must follow one another without gaps, each starting where the previous one ended.
        EXPECT_EQ(run.first, covered);
        for (std::size_t k = 0; k < run.count; ++k)
            EXPECT_EQ(run.shader, UiRuns::shaderFor(quads[order.quads[run.first + k]].mode, false, true));
        covered += run.count;
    }
    EXPECT_EQ(covered, quads.size());
}

} // namespace
} // namespace wr
