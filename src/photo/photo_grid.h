#pragma once
// Lays the gallery's picture buttons out in rows, left to right from the top left, as they are
// added; dragging the list up or down scrolls through rows that do not fit on the screen.
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace velmora {

class PhotoGrid : public BehaviourOf<PhotoGrid> {
  public:
    int columns = 4;
    Vec2 cellSize{420, 270};
    // The visible rows; a longer list scrolls.
    int visibleRows = 3;

    void Update() override;
    // Moves the list by whole rows (positive: later photos come into view), within the list.
    void Scroll(int rows);

  private:
    int firstRow = 0;
};

}  // namespace velmora
