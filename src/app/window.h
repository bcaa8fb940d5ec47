#pragma once
// The game's desktop window (see window_front_end.h): its events, its frames and its picture.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "app/frame_meter.h"
#include "app/game_session.h"
#include "app/screen_view.h"
#include "platform/render/frame_hold.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class Window {
  public:
    Window(GameSession& session, SDL_Window* window, std::unique_ptr<Renderer> screen)
        : session(session),
          engine(session.GetEngine()),
          window(window),
          view(engine, std::move(screen), [this] { Draw(); }),
          renderer(view.GetRenderer()),
          scene(view.GetSceneRenderer()),
          meter(engine, !renderer.IsSoftware()) {
        view.PrefetchActiveScene();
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
    void SaveScreenshot();
    void ReportScreenshots();
    void KeepRealTime();

    GameSession& session;
    Engine& engine;
    SDL_Window* window;
    ScreenView view;
    Renderer& renderer;
    SceneRenderer& scene;
    FrameMeter meter;
    std::vector<std::pair<std::string, std::future<PngWriteResult>>> pendingShots;
    std::chrono::steady_clock::time_point lastFrameEnd;
    bool quit = false;
    bool minimised = false;
    bool screenshotWanted = false;
    bool overlayShown = false;
    uint64_t shownPrint = 0;  // the fingerprint of what the screen shows
    bool screenStale = true;  // the screen lost its picture (exposed, resized, restored)
    bool idle = false;        // the last frame drew nothing: the picture had not changed
                              // (or its art was still being made: hold)
    FrameHold hold;
    bool pointerIgnored = false;  // the built-in player has the pointer
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace velmora
