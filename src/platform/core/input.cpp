/*
 * Pointer events wait in a queue until NextEvent takes them one by one, while BeginFrame settles
 * the back key once per frame.
 */
#include "platform/core/input.h"

namespace velmora {

void Input::QueuePointerDown(Vec2 screen) { queued.push_back({EventKind::Down, screen}); }
void Input::QueuePointerMove(Vec2 screen) { queued.push_back({EventKind::Move, screen}); }
void Input::QueuePointerUp(Vec2 screen) { queued.push_back({EventKind::Up, screen}); }

void Input::SetBackKeyTaker(const void* owner, std::function<bool()> taker) {
    // Dropping the old entry first also makes an owner that registers again the latest, so it is
    // asked first.
    std::erase_if(backTakers, [owner](const BackKeyTaker& t) { return t.owner == owner; });
    if (taker) backTakers.push_back({owner, std::move(taker)});
}

void Input::BeginFrame() {
    bool taken = false;
    if (backQueued)
        // A copy: a taker may remove itself (a gate that closes).
        for (auto& taker : std::vector(backTakers.rbegin(), backTakers.rend()))
            if ((taken = taker.take())) break;
    // Recomputed each frame, so a press shows for one frame; several presses between two frames
    // count as one.
    backDown = backQueued && !taken;
    backQueued = false;
}

bool Input::NextEvent(Event& out) {
    if (queued.empty()) return false;
    out = queued.front();
    queued.pop_front();
    // Position and held follow the event being taken, not the newest one queued.
    position = out.position;
    if (out.kind == EventKind::Down) held = true;
    if (out.kind == EventKind::Up) held = false;
    return true;
}

}  // namespace velmora
