/*
 * Turns SDL's mouse and touch events into presses, moves and lifts queued on the Input. Handle
 * sorts the events and HandleFinger follows one finger from its press to its lift. Mouse points go
 * through fromWindow and fingers are scaled by drawingSize, so both arrive in the drawing's
 * coordinates.
 */
#include "app/sdl_pointer.h"

namespace velmora {

bool SdlPointer::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons and mouse events made from touches queue nothing, yet still return
            // true, as they are pointer events.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.QueuePointerDown(fromWindow(e.button.x, e.button.y));
            else
                input.QueuePointerUp(fromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.QueuePointerMove(fromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, input);
            return true;
        default:
            return false;
    }
}

void SdlPointer::HandleFinger(const SDL_TouchFingerEvent& e, Input& input) {
    const Vec2 size = drawingSize();
    // A finger at x 0.5 on a drawing 800 wide lands at 400.
    const Vec2 p{e.x * size.x, e.y * size.y};
    if (e.type == SDL_FINGERDOWN && !fingerDown) {
        fingerDown = true;
        finger = e.fingerId;
        input.QueuePointerDown(p);
    } else if (fingerDown && e.fingerId == finger) {
        if (e.type == SDL_FINGERUP) {
            fingerDown = false;
            input.QueuePointerUp(p);
        } else {
            input.QueuePointerMove(p);
        }
    }
}

}  // namespace velmora
