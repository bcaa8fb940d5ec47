/*
 * Each public call comes down to whole engine frames of FRAME_SECONDS, with the after-frame hook
 * run after each, or to pointer events queued for a later frame.
 */
#include "platform/core/frame_driver.h"

#include <cmath>

namespace velmora {

void FrameDriver::RunOne() {
    engine.RunFrame(FRAME_SECONDS);
    if (afterFrame) afterFrame();
}

void FrameDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) RunOne();
}

void FrameDriver::Seconds(float seconds) {
    // The 1e-4 absorbs float error: a quotient a hair above 6 still gives 6 frames, while 6.6
    // gives 7.
    Frames(static_cast<int>(std::ceil(seconds / FRAME_SECONDS - 1e-4)));
}

bool FrameDriver::Until(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunOne();
    }
    // Tests once more, since the last frame may have met the condition.
    return condition();
}

void FrameDriver::PointerDownWorld(Vec2 world) {
    engine.GetInput().QueuePointerDown(engine.MainCamera().WorldToScreen(world));
}

void FrameDriver::PointerMoveWorld(Vec2 world) {
    engine.GetInput().QueuePointerMove(engine.MainCamera().WorldToScreen(world));
}

void FrameDriver::PointerUpWorld(Vec2 world) {
    engine.GetInput().QueuePointerUp(engine.MainCamera().WorldToScreen(world));
}

}  // namespace velmora
