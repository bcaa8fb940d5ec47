#pragma once
// The photo camera of the desktop and headless builds. In a window the photo is the view's part
// of the frame the window has just drawn, read back before it is shown, so a photo costs a
// read-back and a copy on the main thread and never rasterises the art again; so in a headless
// run that draws every frame. Where no frame is drawn (headless runs, tests) the live scene is
// drawn off-screen by the software renderer. The encoding and the file go to the background jobs.
#include <functional>
#include <memory>
#include <vector>

#include "photo/photo_camera.h"
#include "platform/core/background_jobs.h"
#include "platform/core/scene_manager.h"
#include "platform/device/storage.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class Engine;

class PhotoCameraService : public PhotoCamera {
  public:
    // How a kept photo's result reaches the game: as soon as its file is written (a window), or
    // on the main thread a fixed number of frames after Keep, whenever the file was written
    // (headless runs: a script plays the same every time, and no frame writes the file).
    enum class HandOver { WhenWritten, AfterFrames };
    // The engine, the storage and the jobs must outlive the camera; options are asked for when
    // the first photo is drawn off-screen (the content's font is known only once it is loaded).
    PhotoCameraService(Engine& engine, const Storage& storage,
                       std::function<RendererOptions()> options,
                       BackgroundJobs& jobs = SharedBackgroundJobs(),
                       HandOver handOver = HandOver::WhenWritten);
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
    // Where no frame is drawn (a headless run without --draw): as each scene for which
    // takesPhotos holds is built, the off-screen renderer starts on its art on the jobs, so the
    // first photo draws the view from ready rasters instead of rasterising it in its frame.
    void PrepareForScenes(std::function<bool(const Scene&)> takesPhotos);
    // With HandOver::AfterFrames, once a frame: hands over the results that are due, waiting
    // for a write still running (it had those frames to finish) and writing one whose job has
    // not started (where the jobs run on the main thread between frames).
    void HandOverDueResults();
    // Frames between Keep and the hand-over: half a second of play, before the "Saved!" sign
    // and the share, which both wait 0.6 s from the press, and time for the file on any machine
    // (a headless run that draws overlaps the write with those frames' drawing).
    static constexpr long HAND_OVER_FRAMES = 30;

  private:
    RgbaImage DrawOffscreen();
    bool EnsureRenderer(int width, int height);

    Engine& engine;
    const Storage& storage;
    std::function<RendererOptions()> options;
    BackgroundJobs& jobs;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    Connection built;
    HandOver handOver;
    bool frameWanted = false;
    RgbaImage drawnView;
    struct Write;
    struct PendingResult {
        std::shared_ptr<Write> write;
        std::shared_ptr<std::promise<KeptPhoto>> handed;
        long dueFrame;
    };
    std::vector<PendingResult> pending;
};

}  // namespace velmora
