#include "app/window_front_end.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

#include "app/frame_overlay.h"
#include "app/game_session.h"
#include "app/photo_camera_service.h"
#include "app/window.h"
#include "autoplay/autoplay.h"
#include "platform/core/frame_driver.h"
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

}  // namespace

// When the frame would show exactly what the screen shows, nothing is drawn or presented;
// otherwise only what changed is drawn again, onto the canvas that holds the last frame.
void Window::Draw() {
    view.FitCamera();
    uint64_t print = scene.Prepare(engine);
    idle = print == shownPrint && !screenStale && !overlayShown && !screenshotWanted &&
           !session.Photos().FrameWanted();
    if (idle) {
        renderer.UploadMadeAhead(FrameHold::TILES_PER_FRAME);
        return;
    }
    bool canvasNew = renderer.UseCanvas();
    // While the frame's art is still being made, the screen keeps the frame before.
    idle = hold.Hold(
        renderer, scene,
        !canvasNew && !screenStale && !screenshotWanted && !session.Photos().FrameWanted());
    if (idle) return;
    shownPrint = print;
    if (canvasNew || screenStale)
        scene.Draw();
    else
        scene.DrawChanges();
    // A picture still decoding shows up later under the same fingerprint.
    screenStale = renderer.PicturesPending() > 0;
    // The photo is the frame itself, read from the canvas before any overlay.
    session.Photos().FrameDrawn(renderer);
    renderer.ShowCanvas();
    // The overlay lies on the screen only, so the canvas keeps the frame without it; a
    // screenshot shows what the screen shows, the overlay included.
    if (overlayShown) DrawFrameOverlay(renderer, meter.Last());
    if (screenshotWanted) SaveScreenshot();
    auto presentStart = std::chrono::steady_clock::now();
    renderer.EndFrame();
    meter.AddPresent(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart)
            .count());
}

void Window::SaveScreenshot() {
    screenshotWanted = false;
    std::filesystem::path folder = session.GetStorage().DataDir() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string path = (folder / ScreenshotName()).string();
    pendingShots.emplace_back(path, WritePngInBackground(renderer.ReadPixels(), path));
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

int Window::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    Application* app = engine.Service<Application>();
    while (!quit && !(app && app->QuitRequested())) {
        SDL_Event e;
        if (minimised) {
            // Nothing moves while the window is away: wait for it to come back.
            if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
            last = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&e)) HandleEvent(e);
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        // Without vsync (software, or a frame that presented nothing) the loop keeps the pace.
        if ((renderer.IsSoftware() || idle) && seconds < SOFTWARE_FRAME_SECONDS) {
            SDL_Delay(static_cast<Uint32>((SOFTWARE_FRAME_SECONDS - seconds) * 1000));
            now = Clock::now();
            seconds = std::chrono::duration<double>(now - last).count();
        }
        last = now;
        engine.RunFrame(
            static_cast<float>(seconds > MAX_FRAME_SECONDS ? MAX_FRAME_SECONDS : seconds));
        ReportScreenshots();
    }
    return 0;
}

// The built-in player's frames are 1/60 s of game time; shown at that pace, a person can follow.
void Window::KeepRealTime() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Closing the window ends the run; every choice is already stored.
    if (quit) std::exit(0);
    ReportScreenshots();
    using Clock = std::chrono::steady_clock;
    auto due = lastFrameEnd + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(FrameDriver::FRAME_SECONDS));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    lastFrameEnd = std::max(due, Clock::now() - std::chrono::milliseconds(100));
}

int Window::RunBuiltInPlayer() {
    pointerIgnored = true;
    lastFrameEnd = std::chrono::steady_clock::now();
    FrameDriver driver(engine);
    driver.SetAfterFrame([this] { KeepRealTime(); });
    return RunAutoplay(engine, driver, std::cout);
}

int RunWindow(GameSession& session) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("app", std::string("cannot start the window system: ") + SDL_GetError());
        return 1;
    }
    const Options& options = session.GetOptions();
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
        Window front(session, window, std::move(renderer));
        std::string logError =
            options.frameLog.empty() ? std::string() : front.OpenFrameLog(options.frameLog);
        if (!logError.empty())
            Log::Error("app", logError);
        else
            status = options.autoplay ? front.RunBuiltInPlayer() : front.Run();
        if (std::string closeError = front.CloseFrameLog(); !closeError.empty()) {
            Log::Error("app", closeError);
            status = 1;
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return status;
}

}  // namespace velmora
