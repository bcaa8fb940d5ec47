#pragma once
// The game's desktop window (see window_front_end.h): its events, its frames and its picture.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_meter.h"
#include "app/game_session.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class Window {
  public:
    Window(GameSession& session, SDL_Window* window, std::unique_ptr<Renderer> renderer)
        : session(session),
          engine(session.GetEngine()),
          window(window),
          renderer(std::move(renderer)),
          scene(*this->renderer),
          meter(engine, !this->renderer->IsSoftware()) {
        scene.ServeAlphaHitTests(engine);
        FitCamera();
        engine.SetRenderer([this] { Draw(); });
        // The engine holds the renderer as a service without owning it; the window does.
        engine.SetService<PicturePreload>(
            std::shared_ptr<PicturePreload>(std::shared_ptr<void>(), this->renderer.get()));
        built = engine.Scenes().OnSceneBuilt(
            [this](const Scene& s) { scene.PrefetchArt(engine, s, true); });
        // The first scene was built before the window: its art starts now.
        scene.PrefetchArt(engine, engine.ActiveScene(), true);
    }
    ~Window() {
        engine.SetService<PicturePreload>(nullptr);
        built.Disconnect();
        engine.SetRenderer(nullptr);
        engine.Ui().SetAlphaSampler(nullptr);
    }

    // Writes the frame log to file; an error message, empty on success.
    std::string OpenFrameLog(const std::string& file) { return meter.OpenLog(file); }
    // Closes the frame log; an error message when not all of it was written.
    std::string CloseFrameLog() { return meter.CloseLog(); }
    // The player plays; the built-in player plays while the window shows it.
    int Run();
    int RunBuiltInPlayer();

  private:
    void HandleEvent(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    void HandlePointer(const SDL_Event& e);
    Vec2 FromWindow(int x, int y) const;
    void SetMinimised(bool value);
    void Draw();
    void FitCamera() {
        engine.MainCamera().SetScreenSize(renderer->OutputWidth(), renderer->OutputHeight());
    }
    void SaveScreenshot();
    void ReportScreenshots();
    void KeepRealTime();

    GameSession& session;
    Engine& engine;
    SDL_Window* window;
    std::unique_ptr<Renderer> renderer;
    SceneRenderer scene;
    Connection built;  // the scenes built, whose art starts at once
    FrameMeter meter;
    std::vector<std::pair<std::string, std::future<PngWriteResult>>> pendingShots;
    std::chrono::steady_clock::time_point lastFrameEnd;
    bool quit = false;
    bool minimised = false;
    bool screenshotWanted = false;
    bool overlayShown = false;
    uint64_t shownPrint = 0;      // the fingerprint of what the screen shows
    bool screenStale = true;      // the screen lost its picture (exposed, resized, restored)
    bool idle = false;            // the last frame drew nothing: the picture had not changed
    bool pointerIgnored = false;  // the built-in player has the pointer
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace velmora
