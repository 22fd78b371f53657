/*
 * Collects the active children that have a UIRect and rewrites their anchors, pivot, size and
 * position from the cell index.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/ui/UIRect.h"

namespace wr {

void GridLayout::layout() {
    std::vector<UIRect*> cells;
    for (const auto& child : object().children())
        if (child->activeSelf())
            if (UIRect* rect = child->getComponent<UIRect>()) cells.push_back(rect);
    // Keeps the division and modulo below defined when columns is zero or negative.
    const int perRow = std::max(1, columns);
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow;
        // A short last row is centred by itself: 5 cells in 3 columns leave 2, placed at -0.5 and
        // +0.5 steps.
        const int inRow = std::min(perRow, static_cast<int>(cells.size()) - row * perRow);
        UIRect& r = *cells[i];
        r.anchorMin = r.anchorMax = {0.5f, 0.0f};
        r.pivot = {0.5f, 0.0f};
        r.size = cellSize;
        r.position = {(static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * stepX,
                      static_cast<float>(row) * stepY};
    }
}

} // namespace wr
