/*
 * Runs the game in an SDL window. RunWindow opens the window and its renderer, then hands both to
 * a front-end object whose loop turns SDL events into queued input, measures the time passed and
 * asks the engine for a frame. The engine draws by calling back into that object. Screenshots are
 * requested by a key, taken during the next draw and written in the background, with their results
 * logged by the loop. While the window is minimised or hidden, frames and audio stop.
 */
#include "app/window_front_end.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <vector>

#include "app/game_session.h"
#include "platform/core/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {
namespace {

constexpr int DEFAULT_WIDTH = 1280;
constexpr int DEFAULT_HEIGHT = 720;
constexpr double MAX_FRAME_SECONDS = 0.25;           // a stall is not played back as one long frame
constexpr double SOFTWARE_FRAME_SECONDS = 1.0 / 60;  // pacing where there is no vsync

std::string ScreenshotName() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, "velmora-%Y%m%d-%H%M%S", &local);
    // The milliseconds keep two pictures taken within one second from sharing a name; they are
    // padded to three digits, so 7 becomes "-007" and names sort by time.
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    char millis[8];
    std::snprintf(millis, sizeof millis, "-%03d", static_cast<int>(ms));
    return std::string(text) + millis + ".png";
}

// Owns the renderer but not the SDL window, which must stay open until this object is destroyed.
// It also hooks itself into the engine for as long as it lives.
class Window {
  public:
    Window(GameSession& session, SDL_Window* window, std::unique_ptr<Renderer> renderer)
        : session(session),
          engine(session.GetEngine()),
          window(window),
          renderer(std::move(renderer)),
          scene(*this->renderer) {
        // The scene renderer refers to the member renderer, because the constructor parameter of
        // the same name has been moved from by then.
        scene.ServeAlphaHitTests(engine);
        FitCamera();
        engine.SetRenderer([this] { Draw(); });
    }
    ~Window() {
        // The draw callback captures this object, while the engine lives on with the session. Left
        // in place, it would lead a later frame into a destroyed window.
        engine.SetRenderer(nullptr);
        engine.Ui().SetAlphaSampler(nullptr);
    }

    int Run();

  private:
    void HandleEvent(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    Vec2 FromWindow(int x, int y) const;
    void SetMinimised(bool value);
    void Draw();
    void FitCamera() {
        engine.MainCamera().SetScreenSize(renderer->OutputWidth(), renderer->OutputHeight());
    }
    void SaveScreenshot();
    void ReportScreenshots();

    GameSession& session;
    Engine& engine;
    SDL_Window* window;
    // Must stay declared before scene, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    std::unique_ptr<Renderer> renderer;
    SceneRenderer scene;
    PngWriter writer;
    std::vector<std::pair<std::string, std::future<PngWriteResult>>> pendingShots;
    bool quit = false;
    bool minimised = false;
    bool screenshotWanted = false;
    bool fingerDown = false;
    // Has meaning only while fingerDown is true.
    SDL_FingerID finger = 0;
};

// Scales by the ratio of drawing to window size. With 2560 pixels across a window 1280 points
// wide, a click at x 100 becomes 200. A reported size of zero is replaced by 1 to avoid dividing
// by it.
Vec2 Window::FromWindow(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // On a high-density screen the drawing has more pixels than the window has points.
    float sx = static_cast<float>(renderer->OutputWidth()) / static_cast<float>(w > 0 ? w : 1);
    float sy = static_cast<float>(renderer->OutputHeight()) / static_cast<float>(h > 0 ? h : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void Window::SetMinimised(bool value) {
    // Hiding and minimising can both be reported for one change, so repeats are dropped and audio
    // is paused or resumed once per real change.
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
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Draw fits the camera too, but doing it here gives the new size to whatever reads the
            // camera before the next draw.
            FitCamera();
            break;
        default:
            break;
    }
}

void Window::HandleKey(const SDL_KeyboardEvent& e) {
    // Holding a key down sends repeats; without this, a held F11 would keep switching full screen
    // on and off.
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
            // Just a request: the pixels are read in Draw, once a complete frame exists.
            screenshotWanted = true;
            break;
        default:
            break;
    }
}

void Window::HandleEvent(const SDL_Event& e) {
    Input& input = engine.GetInput();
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
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // drawing size directly and do not go through FromWindow: 0.5 on a drawing 2560 wide
            // is 1280.
            Vec2 p{e.tfinger.x * static_cast<float>(renderer->OutputWidth()),
                   e.tfinger.y * static_cast<float>(renderer->OutputHeight())};
            if (e.type == SDL_FINGERDOWN && !fingerDown) {
                fingerDown = true;
                finger = e.tfinger.fingerId;
                input.QueuePointerDown(p);
            } else if (fingerDown && e.tfinger.fingerId == finger) {
                // Clearing the flag lets the next finger that touches down become the pointer. A
                // finger already resting on the screen does not take over.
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

// The order matters: the screenshot is read after the scene is drawn and before the frame is
// ended, so it shows the frame just rendered.
void Window::Draw() {
    FitCamera();
    scene.Render(engine);
    if (screenshotWanted) SaveScreenshot();
    renderer->EndFrame();
}

void Window::SaveScreenshot() {
    screenshotWanted = false;
    std::filesystem::path folder = session.GetStorage().DataDir() / "screenshots";
    std::error_code ec;
    // Passing ec keeps a folder that cannot be made from throwing in the middle of a frame.
    std::filesystem::create_directories(folder, ec);
    std::string path = (folder / ScreenshotName()).string();
    // The pixels are read here, on the drawing thread; the future is kept with its path so that
    // the result can be logged later.
    pendingShots.emplace_back(path, writer.WritePngAsync(renderer->ReadPixels(), path));
}

void Window::ReportScreenshots() {
    for (auto it = pendingShots.begin(); it != pendingShots.end();) {
        // A wait of zero seconds merely asks whether the result is ready, so a slow disk does not
        // hold up the frame.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        PngWriteResult result = it->second.get();
        if (result.ok)
            Log::Info("app", "screenshot saved: " + it->first);
        else
            Log::Error("app", "screenshot not saved: " + result.error);
        // Erasing yields the next entry, which is why the loop header does not advance the
        // iterator itself.
        it = pendingShots.erase(it);
    }
}

// Loops until the window is closed or the application asks to quit. A close or minimise found
// while polling takes effect at the top of the next pass, after one more frame.
int Window::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    Application* app = engine.Service<Application>();
    while (!quit && !(app && app->QuitRequested())) {
        SDL_Event e;
        if (minimised) {
            // Nothing moves while the window is away: wait for it to come back.
            if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
            // Moving the clock along here keeps the time spent away out of the first frame after
            // the return.
            last = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&e)) HandleEvent(e);
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        // If 10 ms have passed, about 6.67 ms remain, which the cast shortens to a 6 ms delay. The
        // time is then measured again, since a delay can last longer than asked.
        if (renderer->IsSoftware() && seconds < SOFTWARE_FRAME_SECONDS) {
            SDL_Delay(static_cast<Uint32>((SOFTWARE_FRAME_SECONDS - seconds) * 1000));
            now = Clock::now();
            seconds = std::chrono::duration<double>(now - last).count();
        }
        last = now;
        // After a stall of 2 seconds the engine is given 0.25; last has already moved on, so the
        // other 1.75 seconds are dropped rather than caught up.
        engine.RunFrame(
            static_cast<float>(seconds > MAX_FRAME_SECONDS ? MAX_FRAME_SECONDS : seconds));
        ReportScreenshots();
    }
    return 0;
}

}  // namespace

// Returns 0 after a normal run and 1 when the window system, the window or its renderer cannot be
// set up. Each way out undoes what was started before it.
int RunWindow(GameSession& session) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("app", std::string("cannot start the window system: ") + SDL_GetError());
        return 1;
    }
    const Options& options = session.GetOptions();
    // The size in the options applies only when given on the command line; otherwise the window
    // uses its own smaller default, not the one in Options.
    int width = options.sizeGiven ? options.width : DEFAULT_WIDTH;
    int height = options.sizeGiven ? options.height : DEFAULT_HEIGHT;
    Application* app = session.GetEngine().Service<Application>();
    std::string title = app ? app->ProductName() : "Velmora";
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("app", std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    std::string error;
    auto renderer = Renderer::ForWindow(window, session.RenderOptions(), error);
    int status = 1;
    if (!renderer) {
        Log::Error("app", "cannot draw in the window: " + error);
    } else {
        // The inner scope destroys the front end, and the renderer with it, before the SDL window
        // they draw in is destroyed below.
        Window front(session, window, std::move(renderer));
        status = front.Run();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return status;
}

}  // namespace velmora
