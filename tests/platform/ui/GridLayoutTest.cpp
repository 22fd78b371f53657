#include <gtest/gtest.h>

#include "platform/ui/GridLayout.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Five cells in rows of three: a full row, then a centred row of two; a hidden cell leaves no
// hole, and showing it again puts it back in its place.
TEST(GridLayoutTest, ActiveChildrenFillCentredRowsAndHiddenOnesLeaveNoHole) {
    TestWorld w;
    w.writeAsset("Scenes/Grid.json", R"({"format": 1, "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Grid", "components": [{"type": "UIRect", "size": [400, 300]},
        {"type": "GridLayout", "cellSize": [100, 100], "spacing": [20, 10], "columns": 3}],
        "children": [{"name": "C0", "components": [{"type": "UIRect"}]}, {"name": "C1", "components": [{"type": "UIRect"}]},
                     {"name": "C2", "components": [{"type": "UIRect"}]}, {"name": "C3", "components": [{"type": "UIRect"}]},
                     {"name": "C4", "components": [{"type": "UIRect"}]}]}]}]})");
    ASSERT_TRUE(w.world->loadSceneNow("Grid"));
    w.frames(1);
    auto at = [&](const char* name) { return w.object(name).getComponent<UIRect>()->position; };
    EXPECT_EQ(at("C0"), Vec2(-120, 0));
    EXPECT_EQ(at("C2"), Vec2(120, 0));
    EXPECT_EQ(at("C3"), Vec2(-60, 110));
    EXPECT_EQ(at("C4"), Vec2(60, 110));

    w.object("C1").setActive(false);
    w.frames(1);
    EXPECT_EQ(at("C2"), Vec2(0, 0));
    EXPECT_EQ(at("C3"), Vec2(120, 0));
    EXPECT_EQ(at("C4"), Vec2(0, 110));

    w.object("C1").setActive(true);
    w.frames(1);
    EXPECT_EQ(at("C1"), Vec2(0, 0));
    EXPECT_EQ(at("C4"), Vec2(60, 110));
}

} // namespace
} // namespace wr::test
