/*
 * Rounds a drawn size up to a multiple of a step that grows with it: 300 has octave 256 and step
 * 32, giving 320.
 */
#include "platform/render/size_steps.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace velmora {

int SteppedRasterSize(float drawnPx) {
    // Written as a negation so that NaN also returns 1 and never reaches the integer cast.
    if (!(drawnPx > 0)) return 1;
    int size = static_cast<int>(std::ceil(std::min(drawnPx, float(MAX_RASTER_SIZE))));
    int octave = static_cast<int>(std::bit_floor(static_cast<unsigned>(size)));
    int step = std::max(MIN_RASTER_STEP, octave / 8);
    int stepped = (size + step - 1) / step * step;
    return std::min(stepped, MAX_RASTER_SIZE);
}

}  // namespace velmora
