#pragma once
// The engine's clocks, read by behaviours through Behaviour::Time().

namespace velmora {

struct TimeState {
    double time = 0;              // game time in seconds: stands still at time scale 0
    float deltaTime = 0;          // game time of this frame
    double realTime = 0;          // real time since the start, whatever the time scale
    float unscaledDeltaTime = 0;  // real time of this frame
    float timeScale = 1;          // set by the game; 0 pauses game time and physics
    long frameCount = 0;          // frames begun since the start
    static constexpr float FIXED_STEP = 0.02f;  // seconds of game time per physics step
};

}  // namespace velmora
