#pragma once
// Remembers the size each sprite was drawn at, frame after frame, to choose its raster: a sprite
// whose size holds still is rasterised exactly at that size (copied unscaled, the cheapest draw),
// one whose size animates gets stepped rasters (a few serve the whole animation).
#include <unordered_map>

#include "platform/render/render_types.h"

namespace velmora {

class SteadySizes {
  public:
    // Frames a size must hold before an animated sprite is rasterised exactly again.
    static constexpr int STEADY_FRAMES = 30;

    // The fit for what key (a drawn object) shows at w x h pixels this frame. A sprite seen for
    // the first time counts as steady.
    RasterFit Fit(const void* key, float w, float h);
    // Forgets what was not drawn since the last call.
    void EndFrame();

  private:
    struct Seen {
        float w = 0;
        float h = 0;
        int steadyFrames = 0;
        bool thisFrame = false;
    };
    std::unordered_map<const void*, Seen> sizes;
};

}  // namespace velmora
