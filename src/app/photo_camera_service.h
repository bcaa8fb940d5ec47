#pragma once
// The photo camera of the desktop and headless builds. In a window the photo is the view's part
// of the frame the window has just drawn, read back before it is shown, so a photo costs a
// read-back and a copy on the main thread and never rasterises the art again. Where no frame is
// drawn (headless runs, tests) the live scene is drawn off-screen by the software renderer.
// The encoding and the file go to the background jobs.
#include <functional>
#include <memory>

#include "photo/photo_camera.h"
#include "platform/core/background_jobs.h"
#include "platform/device/storage.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class Engine;

class PhotoCameraService : public PhotoCamera {
  public:
    // The engine, the storage and the jobs must outlive the camera; options are asked for when
    // the first photo is drawn off-screen (the content's font is known only once it is loaded).
    // Headless runs pass jobs that run at once, so a scripted run plays the same every time.
    PhotoCameraService(Engine& engine, const Storage& storage,
                       std::function<RendererOptions()> options,
                       BackgroundJobs& jobs = SharedBackgroundJobs());
    ~PhotoCameraService() override;

    void WantFrame() override;
    PhotoPicture Capture() override;
    std::shared_future<KeptPhoto> Keep(PhotoPicture picture, const std::string& folder,
                                       const std::string& name) override;

    // For a window, after it has drawn a frame and before it shows it: keeps the view of that
    // frame when a photo asked for it.
    void FrameDrawn(Renderer& windowRenderer);
    // Whether a photo waits for the next drawn frame (a window then draws it even if unchanged).
    bool FrameWanted() const { return frameWanted; }

  private:
    RgbaImage DrawOffscreen();
    bool EnsureRenderer(int width, int height);

    Engine& engine;
    const Storage& storage;
    std::function<RendererOptions()> options;
    BackgroundJobs& jobs;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    bool frameWanted = false;
    RgbaImage drawnView;
};

// Jobs that run at the moment they are posted, on the caller's thread.
BackgroundJobs& InlineJobs();

}  // namespace velmora
