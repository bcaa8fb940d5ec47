#pragma once
// The game session shown on a screen, wired the same way in the desktop window (window.h) and
// the browser page (window_front_end_web.cpp): the view owns the renderer, the engine draws
// through it, its pictures are the engine's preload service, hit tests read the pictures' alpha,
// and each scene's art starts as soon as the scene is built. The destructor undoes all of it.
#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class ScreenView {
  public:
    // draw is what a frame draws: the window's changed parts, the page's whole frame.
    ScreenView(Engine& engine, std::unique_ptr<Renderer> renderer, std::function<void()> draw);
    ~ScreenView();
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    // The camera's view follows the renderer's output size.
    void FitCamera();
    // The scene running when the view came was built before it: its art starts now, at the size
    // it will be drawn (call it once the screen has its size).
    void PrefetchActiveScene();

    Renderer& GetRenderer() { return *renderer; }
    SceneRenderer& GetSceneRenderer() { return scene; }

  private:
    Engine& engine;
    std::unique_ptr<Renderer> renderer;
    SceneRenderer scene;
    Connection built;  // the scenes built, whose art starts at once
};

}  // namespace velmora
