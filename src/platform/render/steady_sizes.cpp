/*
 * Keeps one size record per key: Fit updates it during the frame, and EndFrame then drops the
 * records no Fit call touched.
 */
#include "platform/render/steady_sizes.h"

#include <cmath>

namespace velmora {
namespace {

constexpr float SAME_SIZE_PX = 0.01f;

}  // namespace

RasterFit SteadySizes::Fit(const void* key, float w, float h) {
    auto [it, isNew] = sizes.try_emplace(key, Seen{w, h, STEADY_FRAMES, true});
    Seen& seen = it->second;
    if (!isNew) {
        bool same = std::fabs(seen.w - w) < SAME_SIZE_PX && std::fabs(seen.h - h) < SAME_SIZE_PX;
        // A change restarts the count at 0, so Exact returns on the 30th unchanged frame after it.
        seen.steadyFrames = same ? seen.steadyFrames + 1 : 0;
        seen.w = w;
        seen.h = h;
        seen.thisFrame = true;
    }
    return seen.steadyFrames >= STEADY_FRAMES ? RasterFit::Exact : RasterFit::Stepped;
}

void SteadySizes::EndFrame() {
    std::erase_if(sizes, [](const auto& entry) { return !entry.second.thisFrame; });
    for (auto& [key, seen] : sizes) seen.thisFrame = false;
}

}  // namespace velmora
