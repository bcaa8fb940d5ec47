/*
 * Cuts the target rectangle and the picture fractions by the same amount along one axis, so the
 * visible part keeps its scale.
 */
#include "platform/render/fill_geometry.h"

#include <algorithm>

namespace velmora {

FilledPart ComputeFilledPart(PixelRect dst, float fillAmount, FillMethod method,
                             FillOrigin origin) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // The default part returned here has empty set to true.
    if (!(amount > 0)) return {};  // also catches NaN
    FilledPart part{dst, {0, 0, 1, 1}, false};
    if (method == FillMethod::Horizontal) {
        part.destination.w = dst.w * amount;
        part.source.w = amount;
        if (origin == FillOrigin::Right) {
            // Keeps the right edge fixed: a width of 200 at 0.25 starts 150 further right, with
            // source.x 0.75.
            part.destination.x = dst.x + dst.w - part.destination.w;
            part.source.x = 1 - amount;
        }
    } else {
        part.destination.h = dst.h * amount;
        part.source.h = amount;
        if (origin != FillOrigin::Top) {
            part.destination.y = dst.y + dst.h - part.destination.h;
            part.source.y = 1 - amount;
        }
    }
    return part;
}

}  // namespace velmora
