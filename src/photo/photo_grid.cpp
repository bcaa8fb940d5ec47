/*
 * Places the owner's children on a grid every frame and hides those outside the visible rows;
 * Scroll moves firstRow, the row drawn at the top.
 */
#include "photo/photo_grid.h"

#include <algorithm>

namespace velmora {

VELMORA_BEHAVIOUR(PhotoGrid, t) {
    t.Field("columns", &PhotoGrid::columns);
    t.Field("cellSize", &PhotoGrid::cellSize);
    t.Field("visibleRows", &PhotoGrid::visibleRows);
    t.Method("Scroll", &PhotoGrid::Scroll);
}

void PhotoGrid::Scroll(int rows) {
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(gameObject()->Children().size());
    // Rounds up so a part-filled row counts: 14 children at 4 per row give 17 / 4 = 4 rows, so
    // with 3 visible firstRow stays within 0 and 1.
    const int totalRows = (count + perRow - 1) / perRow;
    firstRow = std::clamp(firstRow + rows, 0, std::max(0, totalRows - visibleRows));
}

void PhotoGrid::Update() {
    const int perRow = std::max(1, columns);
    // Centres a full row on x = 0: 4 columns of width 420 run from -630 to 630.
    const float left = -(perRow - 1) * cellSize.x / 2;
    const auto& children = gameObject()->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const int row = static_cast<int>(i) / perRow - firstRow;
        const int column = static_cast<int>(i) % perRow;
        children[i]->SetLocalPosition({left + column * cellSize.x, -row * cellSize.y, 0});
        children[i]->SetActive(row >= 0 && row < visibleRows);
    }
}

}  // namespace velmora
