/*
 * Draws the live scene into an off-screen picture, either once for a screenshot or on every frame.
 * Create makes the renderer at the camera's screen size, and the constructor offers the scene's
 * alpha hit tests to the engine. After DrawEveryFrame the engine calls back into this object on
 * each frame, and the destructor withdraws those callbacks.
 */
#include "app/offscreen_view.h"

#include <chrono>
#include <thread>

#include "app/output_file.h"
#include "app/photo_camera_service.h"
#include "platform/core/engine.h"
#include "platform/render/png_writer.h"

namespace velmora {

std::unique_ptr<OffscreenView> OffscreenView::Create(Engine& engine, const RendererOptions& options,
                                                     std::string& error) {
    const Camera& camera = engine.MainCamera();
    auto renderer =
        Renderer::Offscreen(camera.ScreenWidth(), camera.ScreenHeight(), options, error);
    if (!renderer) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OffscreenView>(new OffscreenView(engine, std::move(renderer)));
}

OffscreenView::OffscreenView(Engine& engine, std::unique_ptr<Renderer> r)
    : engine(engine), renderer(std::move(r)), scene(*renderer) {
    scene.ServeAlphaHitTests(engine);
}

// The frame callback and the scene connection both capture this object, so they must be gone
// before its members are destroyed.
OffscreenView::~OffscreenView() {
    engine.Ui().SetAlphaSampler(nullptr);
    engine.SetRenderer(nullptr);
    built.Disconnect();
}

void OffscreenView::DrawEveryFrame(PhotoCameraService* photos, std::function<void(double)> idle) {
    // The picture keeps the last frame, so a frame draws only what changed, as a window does.
    engine.SetRenderer([this, photos, idle] {
        scene.Prepare(engine);
        // The picture keeps the frame before while this one's art is still being made.
        if (hold.Hold(*renderer, scene, drewAFrame && !(photos && photos->FrameWanted()))) {
            double waited = WaitAsBetweenFrames();
            if (idle) idle(waited);
            return;
        }
        scene.DrawChanges();
        drewAFrame = true;
        if (photos) photos->FrameDrawn(*renderer);
    });
    built = engine.Scenes().OnSceneBuilt(
        [this](const Scene& s) { scene.PrefetchArt(engine, s, true); });
    // The active scene was built before the connection above existed, so its art has to be started
    // by hand.
    scene.PrefetchArt(engine, engine.ActiveScene(), true);
}

double OffscreenView::WaitAsBetweenFrames() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Whole microseconds: 1,000,000 / 60 gives 16,666, about 16.7 ms.
    const auto frame = std::chrono::microseconds(1'000'000 / 60);
    // Sleeping 1 ms at a time ends the wait soon after the art is ready. The last sleep can run
    // past the limit, so the time returned is measured, not assumed.
    while (!scene.ArtReady() && Clock::now() - start < frame)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Renders the scene itself, so it works whether or not DrawEveryFrame was called.
std::string OffscreenView::Screenshot(const std::string& file) {
    scene.Render(engine);
    RgbaImage image = renderer->ReadPixels();
    if (std::string error = PrepareOutputFile(file); !error.empty()) return "screenshot: " + error;
    PngWriteResult written = WritePngFile(image, file);
    return written.ok ? std::string() : "screenshot: " + written.error;
}

}  // namespace velmora
