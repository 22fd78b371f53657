#pragma once
// Lays the active children of its object out in a grid, as a layout group does: rows of
// `columns` cells from the top, each row centred, inactive children skipped, so the grid closes
// up when a child is hidden. It sets each child's UIRect (anchored and pivoted top-centre) every
// frame while it is active; children without a UIRect are left alone.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 1;

    void onEnable() override { layout(); }
    void onUpdate() override { layout(); }
    void layout();

    static void reflect(TypeBuilder<GridLayout>& t) {
        t.field("cellSize", &GridLayout::cellSize).field("spacing", &GridLayout::spacing).field("columns", &GridLayout::columns);
    }
};

} // namespace wr
