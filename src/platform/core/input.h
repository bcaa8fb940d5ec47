#pragma once
// The pointer (mouse and touch alike) and the back key (Escape, the Android back button).
// The front end queues what happened between frames; the engine hands it out in the frame's
// pointer phase, in the order it happened, so a tap shorter than a frame still presses and
// releases.
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace velmora {

class Input {
  public:
    // Called by the front end or the headless runner; positions in screen pixels, y down.
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueBackKey() { backQueued = true; }
    // Whatever covers the game (a full-screen advertisement, a grown-up's gate) may take a back
    // press before the game's pollers see it; the taker returns true when it took it. Each owner
    // has at most one taker (an empty one removes it); the latest owner is asked first.
    void SetBackKeyTaker(const void* owner, std::function<bool()> taker);

    // True during the one frame after the back key was pressed.
    bool GetBackKeyDown() const { return backDown; }
    bool PointerHeld() const { return held; }
    Vec2 PointerPosition() const { return position; }

    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        Vec2 position;
    };
    // For the engine: begins a frame's input and takes its pointer events.
    void BeginFrame();
    bool NextEvent(Event& out);

  private:
    std::deque<Event> queued;
    Vec2 position;
    bool held = false;
    bool backQueued = false;
    bool backDown = false;
    struct BackKeyTaker {
        const void* owner;
        std::function<bool()> take;
    };
    std::vector<BackKeyTaker> backTakers;
};

}  // namespace velmora
