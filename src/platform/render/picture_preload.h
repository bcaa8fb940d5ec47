#pragma once
// Lets a scene start decoding the PNG pictures it is about to show before the frame that draws
// them, so that the decoding runs while that frame rasterises its art. A window sets it on the
// engine as a service; where it is missing pictures are decoded when first drawn.
#include <string>

namespace velmora {

class PicturePreload {
  public:
    virtual ~PicturePreload() = default;
    // Starts decoding the picture for drawing at width x height screen pixels, unless it is
    // ready or on its way; returns at once.
    virtual void Preload(const std::string& path, float width, float height) = 0;
};

}  // namespace velmora
