/*
 * Computes one scale and one centred viewport, which the four conversions then share. Rectangles
 * convert their corner as a point and their size by scale alone.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace velmora {

Letterbox Letterbox::Fit(int outputW, int outputH, int referenceW, int referenceH) {
    Letterbox fit;
    if (outputW <= 0 || outputH <= 0 || referenceW <= 0 || referenceH <= 0) {
        // Scale 0 marks a fit without area; the conversions to reference test for it before
        // dividing.
        fit.scale = 0;
        return fit;
    }
    // The smaller ratio makes both sides fit: 1024x768 gives 0.533, a 1024x576 viewport and 96
    // pixels above it.
    fit.scale = std::min(float(outputW) / referenceW, float(outputH) / referenceH);
    // Whole pixels, so the bars have crisp edges and are the same on both sides.
    int w = std::min(outputW, int(std::lround(referenceW * fit.scale)));
    int h = std::min(outputH, int(std::lround(referenceH * fit.scale)));
    fit.viewport = {float((outputW - w) / 2), float((outputH - h) / 2), float(w), float(h)};
    return fit;
}

PixelPoint Letterbox::ToOutput(PixelPoint p) const {
    return {viewport.x + p.x * scale, viewport.y + p.y * scale};
}

// Points in the bars are not clamped: in that 1024x768 fit, y 0 becomes about -180.
PixelPoint Letterbox::ToReference(PixelPoint p) const {
    if (scale <= 0) return {0, 0};
    return {(p.x - viewport.x) / scale, (p.y - viewport.y) / scale};
}

PixelRect Letterbox::RectToOutput(PixelRect r) const {
    PixelPoint topLeft = ToOutput({r.x, r.y});
    return {topLeft.x, topLeft.y, r.w * scale, r.h * scale};
}

PixelRect Letterbox::RectToReference(PixelRect r) const {
    if (scale <= 0) return {0, 0, 0, 0};
    PixelPoint topLeft = ToReference({r.x, r.y});
    return {topLeft.x, topLeft.y, r.w / scale, r.h / scale};
}

}  // namespace velmora
