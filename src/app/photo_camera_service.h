#pragma once
// The photo camera of the desktop and headless builds: the live scene drawn by the software
// renderer into an off-screen target, written as PNG by a background job, on the paths the
// device storage maps to.
#include <functional>
#include <memory>

#include "photo/photo_camera.h"
#include "platform/device/storage.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class Engine;

class PhotoCameraService : public PhotoCamera {
  public:
    // The engine and the storage must outlive the camera; options are asked for when the first
    // photo is taken (the content's font is known only once the content is loaded).
    PhotoCameraService(Engine& engine, const Storage& storage,
                       std::function<RendererOptions()> options);
    // Finishes every photo still being written.
    ~PhotoCameraService() override;

    PhotoPicture Capture(int width, int height) override;
    std::shared_future<std::string> WritePng(PhotoPicture picture,
                                             const std::string& devicePath) override;

  private:
    bool EnsureRenderer(int width, int height);

    Engine& engine;
    const Storage& storage;
    std::function<RendererOptions()> options;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
};

}  // namespace velmora
