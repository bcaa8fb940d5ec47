#include "platform/render/damage_region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// A pixel edge as an int; a rectangle far past any screen (a sprite scaled a million times)
// stops at a bound whose differences still fit an int, and one that is no number is empty.
int PixelEdge(float edge) {
    constexpr float FAR = 1 << 29;
    return std::isnan(edge) ? 0 : int(std::clamp(edge, -FAR, FAR));
}

}  // namespace

PixelBox PixelBox::Covering(PixelRect r) {
    return {PixelEdge(std::floor(r.x)), PixelEdge(std::floor(r.y)), PixelEdge(std::ceil(r.x + r.w)),
            PixelEdge(std::ceil(r.y + r.h))};
}

bool PixelBox::Intersects(const PixelBox& o) const { return !Intersection(o).Empty(); }

bool PixelBox::Contains(const PixelBox& o) const {
    return o.Empty() || (o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1);
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

namespace {
// Pixels the box holding both has beyond the two (negative where they overlap).
int64_t MergeWaste(const PixelBox& a, const PixelBox& b) {
    return a.Union(b).Area() - a.Area() - b.Area();
}
}  // namespace

void DamageRegion::Add(PixelBox box) {
    box = box.Intersection(bounds);
    if (box.Empty()) return;
    // A merge makes a larger box, which may now join another: keep merging until none joins.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->Contains(box)) return;
            if (MergeWaste(*it, box) <= MERGE_SLACK) {
                box = box.Union(*it);
                boxes.erase(it);
                merged = true;
                break;
            }
        }
    }
    boxes.push_back(box);
    while (boxes.size() > size_t(MAX_BOXES)) MergeCheapest();
}

void DamageRegion::MergeCheapest() {
    size_t bestA = 0, bestB = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            if (int64_t waste = MergeWaste(boxes[a], boxes[b]); waste < best) {
                best = waste;
                bestA = a;
                bestB = b;
            }
    PixelBox merged = boxes[bestA].Union(boxes[bestB]);
    boxes.erase(boxes.begin() + long(bestB));
    boxes.erase(boxes.begin() + long(bestA));
    Add(merged);
}

bool DamageRegion::Swallow(PixelBox box) {
    box = box.Intersection(bounds);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].Intersects(box) || boxes[i].Contains(box)) continue;
        PixelBox grown = boxes[i].Union(box);
        boxes.erase(boxes.begin() + long(i));
        Add(grown);
        return true;
    }
    return false;
}

int64_t DamageRegion::Area() const {
    int64_t area = 0;
    for (const PixelBox& b : boxes) area += b.Area();
    return area;
}

}  // namespace velmora
