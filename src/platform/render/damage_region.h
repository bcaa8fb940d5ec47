#pragma once
// The part of a frame that must be drawn again: rectangles of whole pixels inside the view.
// Rectangles that overlap or nearly touch are merged (a draw call per item and box costs more
// than a few pixels drawn twice), and there are at most MAX_BOXES, so every item is tested
// against a short list; scattered particles keep boxes of their own rather than one box over
// half the screen. Boxes may overlap: each is drawn whole from the background up, so a pixel drawn
// twice comes out the same.
#include <cstdint>
#include <vector>

#include "platform/render/render_types.h"

namespace velmora {

// Whole pixels from (x0, y0) up to but not including (x1, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    // The whole pixels a rectangle touches, any part of them.
    static PixelBox Covering(PixelRect rect);
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelBox& other) const;
    bool Contains(const PixelBox& other) const;
    PixelBox Intersection(const PixelBox& other) const;
    // The smallest box holding both (an empty box adds nothing).
    PixelBox Union(const PixelBox& other) const;
    PixelBox Grown(int pixels) const {
        return {x0 - pixels, y0 - pixels, x1 + pixels, y1 + pixels};
    }
    PixelRect ToRect() const { return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)}; }
    bool operator==(const PixelBox&) const = default;
};

class DamageRegion {
  public:
    static constexpr int MAX_BOXES = 64;
    // Two boxes are merged when the box holding both wastes at most this many pixels.
    static constexpr int64_t MERGE_SLACK = 32 * 32;

    // Only what lies inside bounds (the view) is kept.
    explicit DamageRegion(PixelBox bounds) : bounds(bounds) {}

    // Adds a box, clipped to the bounds, merged with the boxes it joins cheaply; when there are
    // more than MAX_BOXES, the two whose merge wastes least become one.
    void Add(PixelBox box);
    // When the box crosses the edge of a damaged box, that box grows to hold it whole (what
    // cannot be drawn in part must be drawn whole); true when something grew.
    bool Swallow(PixelBox box);

    const std::vector<PixelBox>& Boxes() const { return boxes; }
    // Pixels damaged, those of overlapping boxes counted once per box.
    int64_t Area() const;
    bool Empty() const { return boxes.empty(); }

  private:
    void MergeCheapest();

    PixelBox bounds;
    std::vector<PixelBox> boxes;
};

}  // namespace velmora
