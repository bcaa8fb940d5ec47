#pragma once
// The F3 overlay of the window: what the last frame cost, in the top-left corner.
#include "app/frame_meter.h"
#include "platform/render/renderer.h"

namespace velmora {

// Draws over whatever the frame holds; call after the scene, before presenting.
void DrawFrameOverlay(Renderer& renderer, const FrameRecord& last);

}  // namespace velmora
