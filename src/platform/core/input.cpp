/*
 * Queues pointer events and back presses between frames, and updates the held state and position
 * as each event is taken out.
 */
#include "platform/core/input.h"

namespace velmora {

void Input::QueuePointerDown(Vec2 screen) { queued.push_back({EventKind::Down, screen}); }
void Input::QueuePointerMove(Vec2 screen) { queued.push_back({EventKind::Move, screen}); }
void Input::QueuePointerUp(Vec2 screen) { queued.push_back({EventKind::Up, screen}); }

void Input::BeginFrame() {
    // The taker is asked only when a press is queued; several presses between two frames count as
    // one.
    backDown = backQueued && !(backTaker && backTaker());
    backQueued = false;
}

bool Input::NextEvent(Event& out) {
    if (queued.empty()) return false;
    out = queued.front();
    queued.pop_front();
    position = out.position;
    if (out.kind == EventKind::Down) held = true;
    if (out.kind == EventKind::Up) held = false;
    return true;
}

}  // namespace velmora
