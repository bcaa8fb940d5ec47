#pragma once
// Drives an engine frame by frame at a fixed 60 frames per second, with injected input.
// Used by tests, the headless runner and the built-in player.
#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace velmora {

class FrameDriver {
  public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    explicit FrameDriver(Engine& engine) : engine(engine) {}

    void Frames(int count);
    // Runs whole frames until at least this much real time has passed.
    void Seconds(float seconds);
    // Runs frames until the condition holds; false if it did not within maxFrames.
    bool Until(const std::function<bool()>& condition, int maxFrames);

    // Pointer input in world units (converted through the main camera) or screen pixels.
    void PointerDownWorld(Vec2 world);
    void PointerMoveWorld(Vec2 world);
    void PointerUpWorld(Vec2 world);
    void PointerDownScreen(Vec2 screen) { engine.GetInput().QueuePointerDown(screen); }
    void PointerMoveScreen(Vec2 screen) { engine.GetInput().QueuePointerMove(screen); }
    void PointerUpScreen(Vec2 screen) { engine.GetInput().QueuePointerUp(screen); }
    void BackKey() { engine.GetInput().QueueBackKey(); }

    // Called after every frame it runs (a window handles its events and keeps real time there).
    void SetAfterFrame(std::function<void()> hook) { afterFrame = std::move(hook); }

  private:
    void RunOne();

    Engine& engine;
    std::function<void()> afterFrame;
};

}  // namespace velmora
