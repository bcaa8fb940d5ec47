/*
 * Ties one renderer to the engine for as long as the view lives, and fits the camera to its
 * output. The constructor installs the alpha sampler, the draw callback, the preload service and
 * the scene listener; the destructor takes each back, as they would otherwise outlast the members
 * they use.
 */
#include "app/screen_view.h"

#include "platform/core/scene_manager.h"
#include "platform/core/ui_input.h"

namespace velmora {

// scene is built from this->renderer because the parameter of that name has been moved from by
// then, so renderer must stay declared before scene.
ScreenView::ScreenView(Engine& engine, std::unique_ptr<Renderer> renderer,
                       std::function<void()> draw)
    : engine(engine), renderer(std::move(renderer)), scene(*this->renderer) {
    scene.ServeAlphaHitTests(engine);
    engine.SetRenderer(std::move(draw));
    // The engine holds the renderer as a service without owning it; the view does.
    engine.SetService<PicturePreload>(
        std::shared_ptr<PicturePreload>(std::shared_ptr<void>(), this->renderer.get()));
    built = engine.Scenes().OnSceneBuilt(
        [this](const Scene& s) { scene.PrefetchArt(this->engine, s, true); });
}

ScreenView::~ScreenView() {
    engine.SetService<PicturePreload>(nullptr);
    built.Disconnect();
    engine.SetRenderer(nullptr);
    engine.Ui().SetAlphaSampler(nullptr);
}

void ScreenView::FitCamera() {
    engine.MainCamera().SetScreenSize(renderer->OutputWidth(), renderer->OutputHeight());
}

void ScreenView::PrefetchActiveScene() {
    FitCamera();
    scene.PrefetchArt(engine, engine.ActiveScene(), true);
}

}  // namespace velmora
