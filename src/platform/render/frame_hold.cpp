/*
 * Chooses between holding and drawing; any drawn frame resets the count, so the limit applies to
 * consecutive holds only.
 */
#include "platform/render/frame_hold.h"

namespace velmora {

bool FrameHold::Hold(Renderer& renderer, SceneRenderer& scene, bool canHold) {
    if (!canHold || held >= MAX_HELD_FRAMES || scene.ArtReady()) {
        held = 0;
        renderer.UploadMadeAhead(TILES_PER_FRAME);
        return false;
    }
    ++held;
    renderer.UploadMadeAhead(TILES_PER_HELD_FRAME);
    return true;
}

}  // namespace velmora
