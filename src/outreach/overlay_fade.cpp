#include "outreach/overlay_fade.h"

namespace velmora {

void OverlayFade::Set(float alpha) {
    value = from = to = alpha;
    fading = false;
}

void OverlayFade::FadeTo(float target, float seconds) {
    if (seconds <= 0) return Set(target);
    from = value;
    to = target;
    duration = seconds;
    elapsed = 0;
    fading = true;
}

bool OverlayFade::Advance(float realDelta) {
    if (!fading) return false;
    elapsed += realDelta;
    // The 1e-6 s tolerance lets a fade of n frames end on its n-th frame despite rounding.
    float t = elapsed + 1e-6f >= duration ? 1 : elapsed / duration;
    value = from + (to - from) * t;
    fading = t < 1;
    return true;
}

}  // namespace velmora
