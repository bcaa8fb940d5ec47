#pragma once
// One thing a frame draws (a sprite, a filled image, a rectangle or a text), as the scene
// renderer lists them, and how two frames' lists differ.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_types.h"

namespace velmora {

struct DrawItem {
    enum class Kind { Sprite, Filled, Rect, Text } kind;
    std::string what;  // the sprite's path or the text
    PixelRect rect;
    Rgba tint;
    bool flipX = false;
    RasterFit fit = RasterFit::Stepped;
    float fillAmount = 1;
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    TextStyle style;

    // Equal items draw equal pixels.
    bool operator==(const DrawItem&) const = default;
};

// FNV-1a over bytes mixed in one after another, so equal bytes hash equally everywhere.
struct Fnv1a {
    uint64_t value = 1469598103934665603ull;
    void Mix(const void* data, size_t bytes);
};

// A hash of every field that changes a pixel.
uint64_t HashOf(const DrawItem& item);

// What differs between the list last drawn and this frame's. Items are paired in order (each
// item of now with an equal one of before, later than the one its predecessor was paired with),
// so wherever no unpaired item lies, both lists cover a pixel with the same items in the same
// order and the pixel is unchanged.
struct ItemChanges {
    std::vector<size_t> added;    // indices into now of items without a partner
    std::vector<size_t> removed;  // indices into before of items without a partner
};
ItemChanges CompareItems(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now);

}  // namespace velmora
