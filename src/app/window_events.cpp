// The window's events: the window itself, keys, and the mouse and touch as the one pointer.
#include "app/window.h"

namespace velmora {

Vec2 Window::FromWindow(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // On a high-density screen the drawing has more pixels than the window has points.
    float sx = static_cast<float>(renderer.OutputWidth()) / static_cast<float>(w > 0 ? w : 1);
    float sy = static_cast<float>(renderer.OutputHeight()) / static_cast<float>(h > 0 ? h : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void Window::SetMinimised(bool value) {
    if (minimised == value) return;
    minimised = value;
    if (value)
        session.Audio().PauseAll();
    else
        session.Audio().ResumeAll();
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetMinimised(false);
            screenStale = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            view.FitCamera();
            screenStale = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            screenStale = true;
            break;
        default:
            break;
    }
}

void Window::HandleKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            engine.GetInput().QueueBackKey();
            break;
        case SDLK_F11: {
            bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        }
        case SDLK_F12:
            screenshotWanted = true;
            break;
        case SDLK_F3:
            overlayShown = !overlayShown;
            // The next frame is presented even on a still screen, so the overlay also goes.
            screenStale = true;
            break;
        default:
            break;
    }
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key);
            break;
        default:
            if (!pointerIgnored) HandlePointer(e);
            break;
    }
}

void Window::HandlePointer(const SDL_Event& e) {
    Input& input = engine.GetInput();
    switch (e.type) {
        // A touch arrives once as a finger and again as a mouse event SDL makes from it.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.QueuePointerDown(FromWindow(e.button.x, e.button.y));
            else
                input.QueuePointerUp(FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.QueuePointerMove(FromWindow(e.motion.x, e.motion.y));
            break;
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p{e.tfinger.x * static_cast<float>(renderer.OutputWidth()),
                   e.tfinger.y * static_cast<float>(renderer.OutputHeight())};
            if (e.type == SDL_FINGERDOWN && !fingerDown) {
                fingerDown = true;
                finger = e.tfinger.fingerId;
                input.QueuePointerDown(p);
            } else if (fingerDown && e.tfinger.fingerId == finger) {
                if (e.type == SDL_FINGERUP) fingerDown = false;
                if (e.type == SDL_FINGERUP)
                    input.QueuePointerUp(p);
                else
                    input.QueuePointerMove(p);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace velmora
