/*
 * Takes pictures of the game's view and keeps them as PNG files. A frame asked for with WantFrame
 * is read back in FrameDrawn and waits in drawnView until Capture takes it; with none waiting,
 * Capture draws the live scene through an off-screen renderer that is kept between photos. Keep
 * posts the encoding and the file as a background job and returns a future, which is fulfilled
 * either by that job or later by HandOverDueResults.
 */
#include "app/photo_camera_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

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
    // Four bytes a pixel and no padding between rows: in a frame 1000 wide, a view at x 100, y 0
    // and 800 wide copies 3200 bytes a row, the first row from byte 400.
    RgbaImage cropped{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int row = 0; row < h; ++row) {
        std::memcpy(&cropped.pixels[size_t(row) * w * 4],
                    &frame.pixels[(size_t(y + row) * frame.width + x) * 4], size_t(w) * 4);
    }
    return cropped;
}

// An already fulfilled future, for a photo that fails before a job is posted.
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
    // A frame nobody asked for drops the kept view, so a later Capture cannot return the picture
    // of an older frame.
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
    // Clears what the move left behind, so a second Capture before the next wanted frame draws
    // off-screen.
    drawnView = {};
    return {view.width, view.height, std::move(view.pixels)};
}

// Reuses the renderer while the output size stays the same; the first call or a new size builds
// another. After a failure renderer is null, so the next call tries again.
bool PhotoCameraService::EnsureRenderer(int width, int height) {
    if (renderer && renderer->OutputWidth() == width && renderer->OutputHeight() == height)
        return true;
    // The scene renderer works on the old renderer, so it must go before that one is replaced.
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
        // takesPhotos is asked first, so a scene without photos never costs a renderer.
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

// The file of one photo, written once by whichever comes first: its job, or the hand-over that
// wants the result (where the jobs run on the main thread, the job may not have run yet).
struct PhotoCameraService::Write {
    std::mutex writing;  // held while the file is written
    std::optional<KeptPhoto> result;
    RgbaImage image;
    std::filesystem::path host;
    std::string folder;
    std::string name;

    const KeptPhoto& Run() {
        std::lock_guard lock(writing);
        // A caller that waited on the lock finds the result already set and returns it, so the
        // second Run never writes another file.
        if (!result) result = Kept(WriteNewPngFile(image, host, name));
        // Frees the pixels at once, as a pending entry can hold this object until its due frame.
        image = {};
        return *result;
    }
    // Gives the path as the device sees it: the folder "photos" and a written "a.png" make
    // "photos/a.png". The name comes from the written path, so it follows whatever the writer
    // called the file.
    KeptPhoto Kept(const PngWriteResult& written) const {
        if (!written.ok) return {"", written.error};
        std::string device = folder;
        if (!device.empty() && device.back() != '/') device += '/';
        return {device + written.path.filename().string(), ""};
    }
};

std::shared_future<KeptPhoto> PhotoCameraService::Keep(PhotoPicture picture,
                                                       const std::string& folder,
                                                       const std::string& name) {
    DeviceResult<std::filesystem::path> hostFolder = storage.MapDevicePath(folder);
    if (!hostFolder) return Ready({"", hostFolder.Error()});
    // Shared between the job and the pending entry, since either may be the last to use it.
    auto write = std::make_shared<Write>();
    write->image = {picture.width, picture.height, std::move(picture.rgba)};
    write->host = hostFolder.Value();
    write->folder = folder;
    write->name = name;
    auto kept = std::make_shared<std::promise<KeptPhoto>>();
    if (handOver == HandOver::WhenWritten) {
        jobs.Post([write, kept] { kept->set_value(write->Run()); });
    } else {
        jobs.Post([write] { write->Run(); });
        pending.push_back({write, kept, engine.Time().frameCount + HAND_OVER_FRAMES});
    }
    return kept->get_future().share();
}

void PhotoCameraService::HandOverDueResults() {
    const long frame = engine.Time().frameCount;
    std::erase_if(pending, [frame](PendingResult& due) {
        // Kept in frame 100, a photo stays pending through frame 129 and is handed over at the
        // first call from frame 130 on.
        if (due.dueFrame > frame) return false;
        due.handed->set_value(due.write->Run());
        return true;
    });
}

}  // namespace velmora
