#pragma once
// The visible part of an image in filled mode: a progress bar shows the first fillAmount of its
// picture, measured from the origin edge, and the picture is cut, not squeezed.
#include "platform/render/render_types.h"

namespace velmora {

struct FilledPart {
    PixelRect destination;
    // The same part as fractions 0..1 of the picture, y down.
    PixelRect source;
    bool empty = true;
};

// fillAmount is clamped to 0..1. An origin that does not belong to the method (Top for a
// horizontal fill) counts as the method's first origin: Left for horizontal, Bottom for vertical.
FilledPart ComputeFilledPart(PixelRect destination, float fillAmount, FillMethod method,
                             FillOrigin origin);

}  // namespace velmora
