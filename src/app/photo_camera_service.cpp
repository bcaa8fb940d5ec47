#include "app/photo_camera_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/png_writer.h"

namespace velmora {

namespace {

// The camera's view inside the frame: the whole frame unless the screen is wider or taller
// than the view, when the bars are left out.
RgbaImage ViewOf(RgbaImage frame, const Camera& camera) {
    if (frame.Empty()) return frame;
    const Rect view = camera.ViewRect();
    const int x = std::clamp(int(std::lround(view.x)), 0, frame.width);
    const int y = std::clamp(int(std::lround(view.y)), 0, frame.height);
    const int w = std::clamp(int(std::lround(view.w)), 1, frame.width - x);
    const int h = std::clamp(int(std::lround(view.h)), 1, frame.height - y);
    if (x == 0 && y == 0 && w == frame.width && h == frame.height) return frame;
    RgbaImage cropped{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int row = 0; row < h; ++row) {
        std::memcpy(&cropped.pixels[size_t(row) * w * 4],
                    &frame.pixels[(size_t(y + row) * frame.width + x) * 4], size_t(w) * 4);
    }
    return cropped;
}

std::shared_future<KeptPhoto> Ready(KeptPhoto kept) {
    std::promise<KeptPhoto> done;
    done.set_value(std::move(kept));
    return done.get_future().share();
}

}  // namespace

PhotoCameraService::PhotoCameraService(Engine& engine, const Storage& storage,
                                       std::function<RendererOptions()> options,
                                       BackgroundJobs& jobs, HandOver handOver)
    : engine(engine),
      storage(storage),
      options(std::move(options)),
      jobs(jobs),
      handOver(handOver) {}

PhotoCameraService::~PhotoCameraService() = default;

void PhotoCameraService::WantFrame() { frameWanted = true; }

void PhotoCameraService::FrameDrawn(Renderer& windowRenderer) {
    if (!frameWanted) {
        drawnView = {};
        return;
    }
    frameWanted = false;
    drawnView = ViewOf(windowRenderer.ReadPixels(), engine.MainCamera());
}

PhotoPicture PhotoCameraService::Capture() {
    frameWanted = false;
    RgbaImage view = drawnView.Empty() ? DrawOffscreen() : std::move(drawnView);
    drawnView = {};
    return {view.width, view.height, std::move(view.pixels)};
}

bool PhotoCameraService::EnsureRenderer(int width, int height) {
    if (renderer && renderer->OutputWidth() == width && renderer->OutputHeight() == height)
        return true;
    scene.reset();
    std::string error;
    renderer = Renderer::Offscreen(width, height, options(), error);
    if (!renderer) {
        Log::Error("photo", "no renderer for photos: " + error);
        return false;
    }
    scene = std::make_unique<SceneRenderer>(*renderer);
    return true;
}

void PhotoCameraService::PrepareForScenes(std::function<bool(const Scene&)> takesPhotos) {
    built = engine.Scenes().OnSceneBuilt([this, takesPhotos](const Scene& built) {
        const Camera& camera = engine.MainCamera();
        if (takesPhotos(built) && EnsureRenderer(camera.ScreenWidth(), camera.ScreenHeight()))
            scene->PrefetchArt(engine, built);
    });
}

RgbaImage PhotoCameraService::DrawOffscreen() {
    const Camera& camera = engine.MainCamera();
    if (!EnsureRenderer(camera.ScreenWidth(), camera.ScreenHeight())) return {};
    scene->Render(engine);
    return ViewOf(renderer->ReadPixels(), camera);
}

std::shared_future<KeptPhoto> PhotoCameraService::Keep(PhotoPicture picture,
                                                       const std::string& folder,
                                                       const std::string& name) {
    DeviceResult<std::filesystem::path> hostFolder = storage.MapDevicePath(folder);
    if (!hostFolder) return Ready({"", hostFolder.Error()});
    auto kept = std::make_shared<std::promise<KeptPhoto>>();
    std::shared_future<KeptPhoto> result = kept->get_future().share();
    RgbaImage image{picture.width, picture.height, std::move(picture.rgba)};
    jobs.Post([kept, image = std::move(image), host = hostFolder.Value(), folder, name] {
        PngWriteResult written = WriteNewPngFile(image, host, name);
        if (!written.ok) {
            kept->set_value({"", written.error});
            return;
        }
        std::string device = folder;
        if (!device.empty() && device.back() != '/') device += '/';
        kept->set_value({device + written.path.filename().string(), ""});
    });
    if (handOver == HandOver::WhenWritten) return result;
    auto handed = std::make_shared<std::promise<KeptPhoto>>();
    pending.push_back({result, handed, engine.Time().frameCount + HAND_OVER_FRAMES});
    return handed->get_future().share();
}

void PhotoCameraService::HandOverDueResults() {
    const long frame = engine.Time().frameCount;
    std::erase_if(pending, [frame](PendingResult& result) {
        if (result.dueFrame > frame) return false;
        result.handed->set_value(result.written.get());
        return true;
    });
}

}  // namespace velmora
