#pragma once
// Fits the 1920x1080 reference canvas into an output of any size, keeping its 16:9 shape: the
// canvas is scaled uniformly and centred, and the rest of the output stays black (bars above and
// below on a 4:3 screen, left and right on a 21:9 one). Converts points both ways, so a mouse
// position in window pixels can be asked in reference pixels and back.
#include "platform/render/render_types.h"

namespace velmora {

inline constexpr int REFERENCE_WIDTH = 1920;
inline constexpr int REFERENCE_HEIGHT = 1080;

class Letterbox {
  public:
    // The fit of a reference canvas (by default 1920x1080) into an output of outputW x outputH.
    static Letterbox Fit(int outputW, int outputH, int referenceW = REFERENCE_WIDTH,
                         int referenceH = REFERENCE_HEIGHT);

    // Output pixels per reference pixel.
    float Scale() const { return scale; }
    // The part of the output the canvas covers, in whole output pixels.
    PixelRect Viewport() const { return viewport; }

    PixelPoint ToOutput(PixelPoint reference) const;
    PixelPoint ToReference(PixelPoint output) const;
    PixelRect RectToOutput(PixelRect reference) const;
    PixelRect RectToReference(PixelRect output) const;

  private:
    float scale = 1;
    PixelRect viewport;
};

}  // namespace velmora
