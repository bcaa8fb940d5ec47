#pragma once
// What one frame cost on the main thread, measured by the engine around its own phases.

namespace velmora {

struct FrameTiming {
    long frame = 0;
    double updateMs = 0;         // every phase but drawing: behaviours, routines, physics, switches
    double renderMs = 0;         // inside the renderer, presenting included
    bool sceneSwitched = false;  // a scene switch happened in this frame
};

}  // namespace velmora
