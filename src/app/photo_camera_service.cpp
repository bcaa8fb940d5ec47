#include "app/photo_camera_service.h"

#include "platform/core/background_jobs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {

namespace {
std::shared_future<std::string> Finished(std::string error) {
    std::promise<std::string> done;
    done.set_value(std::move(error));
    return done.get_future().share();
}
}  // namespace

PhotoCameraService::PhotoCameraService(Engine& engine, const Storage& storage,
                                       std::function<RendererOptions()> options)
    : engine(engine), storage(storage), options(std::move(options)) {}

PhotoCameraService::~PhotoCameraService() { SharedBackgroundJobs().WaitIdle(); }

bool PhotoCameraService::EnsureRenderer(int width, int height) {
    if (renderer) return true;
    std::string error;
    renderer = Renderer::Offscreen(width, height, options(), error);
    if (!renderer) {
        Log::Error("photo", "no renderer for photos: " + error);
        return false;
    }
    scene = std::make_unique<SceneRenderer>(*renderer);
    return true;
}

PhotoPicture PhotoCameraService::Capture(int width, int height) {
    if (width <= 0 || height <= 0 || !EnsureRenderer(width, height)) return {};
    RenderTargetId target = renderer->CreateTarget(width, height);
    if (!renderer->SetTarget(target)) return {};
    scene->Render(engine);
    RgbaImage pixels = renderer->ReadPixels();
    renderer->SetTarget({});
    renderer->DestroyTarget(target);
    return {pixels.width, pixels.height, std::move(pixels.pixels)};
}

std::shared_future<std::string> PhotoCameraService::WritePng(PhotoPicture picture,
                                                             const std::string& devicePath) {
    DeviceResult<std::filesystem::path> host = storage.MapDevicePath(devicePath);
    if (!host.IsOk()) return Finished(host.Error());
    RgbaImage image{picture.width, picture.height, std::move(picture.rgba)};
    // The game polls a plain message, which the job leaves once the file is in place.
    auto done = std::make_shared<std::promise<std::string>>();
    std::shared_future<std::string> result = done->get_future().share();
    SharedBackgroundJobs().Post([image = std::move(image), path = host.Value().string(), done] {
        PngWriteResult written = WritePngFile(image, path, PngChannels::Rgb);
        done->set_value(written.ok ? std::string() : written.error);
    });
    return result;
}

}  // namespace velmora
