#pragma once
// The one pointer the game has, made from SDL's mouse and touch events, for the desktop window
// and the browser page alike. A touch arrives once as a finger and again as a mouse event SDL
// makes from it; only the finger counts. The first finger down is the pointer until it lifts;
// other fingers are ignored.
#include <SDL.h>

#include <functional>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace velmora {

class SdlPointer {
  public:
    // Where a window point (mouse coordinates) lands in the drawing, and the drawing's size
    // (fingers come as fractions of it).
    using FromWindow = std::function<Vec2(int x, int y)>;
    using DrawingSize = std::function<Vec2()>;

    SdlPointer(FromWindow fromWindow, DrawingSize drawingSize)
        : fromWindow(std::move(fromWindow)), drawingSize(std::move(drawingSize)) {}

    // Queues what e means for the pointer; false when e is no pointer event.
    bool Handle(const SDL_Event& e, Input& input);

  private:
    void HandleFinger(const SDL_TouchFingerEvent& e, Input& input);

    FromWindow fromWindow;
    DrawingSize drawingSize;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace velmora
