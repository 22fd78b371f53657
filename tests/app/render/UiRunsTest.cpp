// The UI's draw calls: ranges split where the shader changes, quads kept in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/UiRuns.h"

namespace wr {
namespace {

// A geometry of quads of the given modes, in ranges of the given sizes and textures.
UiGeometry geometry(const std::vector<UiMode>& modes, const std::vector<UiRange>& ranges) {
    UiGeometry g;
    for (UiMode mode : modes)
        for (int corner = 0; corner < 4; ++corner) {
            UiVertex v;
            v.params.x = static_cast<float>(static_cast<int>(mode));
            g.vertices.push_back(v);
        }
    g.ranges = ranges;
    return g;
}

std::string describe(const std::vector<UiRun>& runs) {
    const char* names[] = {"shapes", "sprite", "text"};
    std::string out;
    for (const UiRun& r : runs)
        out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(r.shader)] + "@" +
               std::to_string(r.firstQuad) + "x" + std::to_string(r.quadCount) + "/t" + std::to_string(r.texture);
    return out;
}

TEST(UiRunsTest, SplitsWhereTheShaderChangesAndKeepsRangeTextures) {
    using M = UiMode;
    struct Case {
        const char* what;
        std::vector<UiMode> modes;
        std::vector<UiRange> ranges;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"drop shadows and shapes share a program", {M::Shadow, M::Shape, M::Shadow, M::Shape}, {{0, 4, 0}},
         "shapes@0x4/t0"},
        {"a button: shadow, face, icon, label", {M::Shadow, M::Shape, M::Sprite, M::Text, M::Text}, {{0, 5, 7}},
         "shapes@0x2/t7 sprite@2x1/t7 text@3x2/t7"},
        {"the same kind again later is a new run, so order is kept", {M::Text, M::Shape, M::Text}, {{0, 3, 0}},
         "text@0x1/t0 shapes@1x1/t0 text@2x1/t0"},
        {"a range boundary splits even within one kind", {M::Sprite, M::Sprite, M::Sprite}, {{0, 1, 7}, {1, 2, 9}},
         "sprite@0x1/t7 sprite@1x2/t9"},
        {"no quads, no runs", {}, {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(UiRuns::split(geometry(c.modes, c.ranges))), c.expected) << c.what;
}

TEST(UiRunsTest, RunsCoverEveryQuadOnceInOrder) {
    using M = UiMode;
    const UiGeometry g = geometry({M::Shadow, M::Shape, M::Text, M::Sprite, M::Shape, M::Text, M::Text},
                                  {{0, 3, 0}, {3, 4, 5}});
    std::size_t next = 0;
    for (const UiRun& run : UiRuns::split(g)) {
        EXPECT_EQ(run.firstQuad, next);
        EXPECT_GT(run.quadCount, 0u);
        next += run.quadCount;
    }
    EXPECT_EQ(next, g.quadCount());
}

} // namespace
} // namespace wr
