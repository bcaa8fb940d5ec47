// The game in the browser page: the canvas fills the page at the device's pixel ratio, up to what
// the art needs, and the game letterboxes its 16:9 view into it, as in the desktop window. It
// draws through WebGL, or, where the browser has none, with the software renderer into a 2D
// canvas (SDL puts each frame there with putImageData): the renderer is chosen once, at the
// start. One frame per animation frame of the browser; the page's back button and Escape are
// the back key; sound and time hold while the page is hidden.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>

#include "app/game_session.h"
#include "app/page_probe.h"
#include "app/photo_camera_service.h"
#include "app/screen_view.h"
#include "app/window_front_end.h"
#include "platform/core/background_jobs_web.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/render/renderer.h"

namespace velmora {
namespace {

constexpr double MAX_FRAME_SECONDS = 0.25;  // a stall is not played back as one long frame
constexpr auto JOBS_SLICE = std::chrono::milliseconds(4);
constexpr auto LONG_FRAME = std::chrono::milliseconds(16);
// The art is drawn for a view 1080 lines high: a canvas whose view has more than about 1.5 times
// that buys nothing a child can see, and costs memory and fill on a phone's 3x screen. Drawn in
// software, every pixel is the processor's: 1080 lines at most.
constexpr double ART_VIEW_LINES = 1620;
constexpr double SOFTWARE_VIEW_LINES = 1080;
constexpr double VIEW_ASPECT = 16.0 / 9.0;

// The canvas's pixels per CSS pixel: the device's ratio, lowered so that the game's letterboxed
// 16:9 view has at most maxLines lines.
double CanvasPixelRatio(double cssWidth, double cssHeight, double deviceRatio, double maxLines) {
    const double viewLines = std::min(cssHeight, cssWidth / VIEW_ASPECT);
    return std::max(0.25, std::min(deviceRatio, maxLines / viewLines));
}

// The child said yes to leaving: the page leaves as a page can (web/page.js).
EM_JS(void, velmora_leave_page, (), {
    if (typeof Module.velmoraLeave == 'function') Module.velmoraLeave();
});

EM_JS(void, velmora_tell_page_drawing, (int software), {
    Module.velmoraDrawing = software ? 'software' : 'webgl';
    if (typeof Module.velmoraDrawingChosen == 'function') Module.velmoraDrawingChosen();
});

class Page {
  public:
    Page(GameSession& session, SDL_Window* window, std::unique_ptr<Renderer> screen)
        : session(session),
          engine(session.GetEngine()),
          window(window),
          view(engine, std::move(screen), [this] { Draw(); }),
          renderer(view.GetRenderer()) {}

    // The first scene was built before the page: its art is asked for once the canvas fills the
    // page, at the size it will be drawn (before, the camera's default size made rasters the
    // first frames never used, and the splash's start screen was drawn in its frame).
    void PrefetchFirstScene() { view.PrefetchActiveScene(); }

    void Frame();
    void BackKey() { engine.GetInput().QueueBackKey(); }
    Input& GetInput() { return engine.GetInput(); }
    void FitCanvas();
    void SetHidden(bool value);

  private:
    void HandleEvent(const SDL_Event& e);
    void Draw() {
        view.FitCamera();
        view.GetSceneRenderer().Render(engine);
        // A photo is read from the frame the page shows.
        session.Photos().FrameDrawn(renderer);
        renderer.EndFrame();
    }

    GameSession& session;
    Engine& engine;
    SDL_Window* window;
    ScreenView view;
    Renderer& renderer;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool hidden = false;
    bool left = false;  // the child chose to leave the game
};

Page* thePage = nullptr;

// The canvas's CSS size is the page's (page.css); its pixels are that times the ratio above. The
// window is SDL's without its own high-DPI scaling, so its size is the canvas's pixels for
// WebGL and for the software renderer's frame alike.
void Page::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1) return;
    const double ratio =
        CanvasPixelRatio(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(),
                         renderer.IsSoftware() ? SOFTWARE_VIEW_LINES : ART_VIEW_LINES);
    SDL_SetWindowSize(window, static_cast<int>(cssWidth * ratio + 0.5),
                      static_cast<int>(cssHeight * ratio + 0.5));
}

void Page::SetHidden(bool value) {
    if (hidden == value) return;
    hidden = value;
    last = std::chrono::steady_clock::now();  // the time away is not played as a frame
    if (value)
        session.Audio().PauseAll();
    else
        session.Audio().ResumeAll();
}

// The pointer comes from the page (velmora_pointer), not from SDL's mouse and touch events.
void Page::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        BackKey();
    }
}

void Page::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    if (hidden || left) return;
    if (Application* app = engine.Service<Application>(); app && app->QuitRequested()) {
        // A page cannot close itself: the game stops here, silent, and the page takes over.
        left = true;
        session.Audio().PauseAll();
        SharedBackgroundJobs().WaitIdle();
        velmora_leave_page();
        return;
    }
    engine.RunFrame(static_cast<float>(seconds > MAX_FRAME_SECONDS ? MAX_FRAME_SECONDS : seconds));
    // What the frame left of its 16.7 ms goes to the jobs waiting (the next scenes' art, a
    // photo's file), a few milliseconds of it so the frame stays on time; a frame that has used
    // its time already (one that read a photo back) leaves them to the next.
    const bool frameWasLong = std::chrono::steady_clock::now() - now > LONG_FRAME;
    RunBackgroundJobsSlice(JOBS_SLICE, frameWasLong);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    if (thePage) thePage->FitCanvas();
    return EM_FALSE;
}

}  // namespace

int RunWindow(GameSession& session) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("app", std::string("cannot start the page's drawing: ") + SDL_GetError());
        return 1;
    }
    // FitCanvas gives the window the canvas's size in pixels once the renderer is chosen; SDL's
    // own resizing and pixel ratio stay out of it.
    SDL_Window* window = SDL_CreateWindow("Velmora", 0, 0, 1280, 720, 0);
    std::string error;
    auto renderer = window ? Renderer::ForWindow(window, session.RenderOptions(), error) : nullptr;
    if (!renderer) {
        Log::Error("app", "cannot draw in the page: " + (window ? error : SDL_GetError()));
        return 1;
    }
    // The page sends the pointer itself (velmora_pointer); SDL's own touch handlers would only
    // fight it for the browser's touch events.
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_FALSE, nullptr);
    velmora_tell_page_drawing(renderer->IsSoftware());
    thePage = new Page(session, window, std::move(renderer));
    thePage->FitCanvas();
    thePage->PrefetchFirstScene();
    ProbeEngine(session.GetEngine());
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_main_loop([] { thePage->Frame(); }, 0, 1);
    return 0;
}

}  // namespace velmora

// A page going out of sight gets no more frames, and may be closed: the jobs still waiting (a
// photo's file among them) run now, before the page copies the data folder to its storage.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_finish_jobs() {
    velmora::SharedBackgroundJobs().WaitIdle();
}

// The page went out of sight (another tab in front, the phone locked) or came back. Told by the
// page at once: a hidden page gets no frames, so an event read in the next frame would leave
// the music playing the whole time it is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_hidden(int hidden) {
    if (velmora::thePage) velmora::thePage->SetHidden(hidden != 0);
}

// The page's back button (its history entry) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_back_key() {
    if (velmora::thePage) velmora::thePage->BackKey();
}

// The one pointer, from the page's pointer events (web/page.js keeps to one finger or the mouse's
// main button, so a tap arrives once): kind 0 down, 1 move, 2 up; x, y in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_pointer(int kind, float x, float y) {
    if (!velmora::thePage) return;
    velmora::Input& input = velmora::thePage->GetInput();
    if (kind == 0) input.QueuePointerDown({x, y});
    if (kind == 1) input.QueuePointerMove({x, y});
    if (kind == 2) input.QueuePointerUp({x, y});
}
