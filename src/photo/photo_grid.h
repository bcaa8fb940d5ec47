#pragma once
// Lays the gallery's page of picture buttons out in rows, left to right from the top left. The
// buttons are a pool for one page: the list of photos can be far longer, and scrolling changes
// which photos the same buttons show (see GalleryManager). The arrows show only where there is
// more to see that way.
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace velmora {

class PhotoGrid : public BehaviourOf<PhotoGrid> {
  public:
    int columns = 4;
    Vec2 cellSize{420, 270};
    // The visible rows; a longer list scrolls.
    int visibleRows = 3;
    Ref<GameObject> previousArrow;
    Ref<GameObject> nextArrow;

    void Update() override;
    // Moves the list by whole rows (positive: later photos come into view), within the list.
    void Scroll(int rows);

    // How many photos the list holds; until it is set, the buttons themselves are the list.
    void SetItemCount(int count) { itemCount = count; }
    int PageSize() const;
    // The list index the first button shows.
    int FirstIndex() const;

  private:
    int ItemCount() const;
    int TotalRows() const;

    int firstRow = 0;
    int itemCount = -1;
};

}  // namespace velmora
