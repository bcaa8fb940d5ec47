#pragma once
// A scene's first frames never wait for the jobs making its art. While a picture of the frame
// is still being made (art asked for when the scene was built, not done yet), the frame drawn
// before stays where it is (a window leaves its screen, a headless picture keeps its pixels)
// and the frame after tries again; after MAX_HELD_FRAMES in a row the frame is drawn, waiting
// for what is left, so a machine that cannot keep up still shows the scene. Meanwhile the made
// rasters' textures are made a few tiles at a time (SvgCache::UploadMadeAhead).
#include "platform/render/scene_renderer.h"

namespace velmora {

class FrameHold {
  public:
    // Half a second at 60 frames a second.
    static constexpr int MAX_HELD_FRAMES = 30;
    // Textures of rasters made ahead, made at each frame (about a millisecond each), and at a
    // frame held, which draws nothing else.
    static constexpr size_t TILES_PER_FRAME = 2;
    static constexpr size_t TILES_PER_HELD_FRAME = 6;

    // Whether to keep the frame before instead of drawing the prepared one. canHold is false
    // where there is no frame to keep or this one must be drawn now (a photo, a screenshot).
    // Uploads the textures of art made ahead either way.
    bool Hold(Renderer& renderer, SceneRenderer& scene, bool canHold);
    int HeldInARow() const { return held; }

  private:
    int held = 0;
};

}  // namespace velmora
