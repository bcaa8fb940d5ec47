/*
 * Works out the scroll window and lays the children out from it. Scroll moves firstRow, from which
 * FirstIndex follows, and Update turns it into positions, visibility and arrows.
 */
#include "photo/photo_grid.h"

#include <algorithm>

namespace velmora {

VELMORA_BEHAVIOUR(PhotoGrid, t) {
    t.Field("columns", &PhotoGrid::columns);
    t.Field("cellSize", &PhotoGrid::cellSize);
    t.Field("visibleRows", &PhotoGrid::visibleRows);
    t.Field("previousArrow", &PhotoGrid::previousArrow);
    t.Field("nextArrow", &PhotoGrid::nextArrow);
    t.Method("Scroll", &PhotoGrid::Scroll);
}

int PhotoGrid::PageSize() const { return std::max(1, columns) * std::max(1, visibleRows); }

int PhotoGrid::FirstIndex() const { return firstRow * std::max(1, columns); }

int PhotoGrid::ItemCount() const {
    return itemCount >= 0 ? itemCount : static_cast<int>(gameObject()->Children().size());
}

int PhotoGrid::TotalRows() const {
    const int perRow = std::max(1, columns);
    // Rounds up: 14 items in rows of 4 give 17 / 4 = 4 rows.
    return (ItemCount() + perRow - 1) / perRow;
}

void PhotoGrid::Scroll(int rows) {
    // Stops at the last full window: 4 rows with 3 visible allow firstRow 0 or 1, and a short list
    // stays at 0.
    firstRow = std::clamp(firstRow + rows, 0, std::max(0, TotalRows() - visibleRows));
}

void PhotoGrid::Update() {
    const int perRow = std::max(1, columns);
    // Centres the row on x = 0: 4 columns of 420 start at -630.
    const float left = -(perRow - 1) * cellSize.x / 2;
    const auto& children = gameObject()->Children();
    // A pool shows the page from FirstIndex() in fixed cells; a plain list moves its children.
    const bool pool = itemCount >= 0;
    const int count = ItemCount();
    for (size_t i = 0; i < children.size(); ++i) {
        // For a pool the offset cancels firstRow below, so its rows count from 0 wherever the list
        // stands.
        const int index = static_cast<int>(i) + (pool ? FirstIndex() : 0);
        const int row = index / perRow - firstRow;
        const int column = index % perRow;
        children[i]->SetLocalPosition({left + column * cellSize.x, -row * cellSize.y, 0});
        children[i]->SetActive(row >= 0 && row < visibleRows && index < count);
    }
    if (previousArrow) previousArrow->SetActive(firstRow > 0);
    if (nextArrow) nextArrow->SetActive(firstRow + visibleRows < TotalRows());
}

}  // namespace velmora
