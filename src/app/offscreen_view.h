#pragma once
// The picture of a headless run: the live scene drawn off-screen by the software renderer at
// the screen size, when a screenshot asks for it (or every frame with --draw). It also answers the
// user interface's alpha hit tests, so a headless tap hits exactly what a tap in the window hits.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene_manager.h"
#include "platform/render/frame_hold.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace velmora {

class Engine;
class PhotoCameraService;

class OffscreenView {
  public:
    // Null with the reason in error when no renderer can be made.
    static std::unique_ptr<OffscreenView> Create(Engine& engine, const RendererOptions& options,
                                                 std::string& error);
    // Takes the hit tests back from the engine, which may outlive the view.
    ~OffscreenView();
    // Draws every later frame (--draw), as a window would; the frame log then times drawing.
    // A photo (when photos is given) is then read from the frame drawn, as in a window, so
    // it costs a read-back instead of drawing the scene again on the camera's own renderer.
    // A frame held while its art is still being made (frame_hold.h) then waits, as a window
    // would until its next frame, for the art or a frame's time at most, so that the jobs have
    // the time a window leaves them; idle hears how long (the frame log leaves it out).
    void DrawEveryFrame(PhotoCameraService* photos = nullptr,
                        std::function<void(double ms)> idle = nullptr);
    // Draws the current frame and writes it as a PNG file; an error message, empty on success.
    std::string Screenshot(const std::string& file);

  private:
    OffscreenView(Engine& engine, std::unique_ptr<Renderer> renderer);
    // Sleeps until the prepared frame's art is made or a frame's time passed; the milliseconds.
    double WaitAsBetweenFrames();
    Engine& engine;
    std::unique_ptr<Renderer> renderer;
    SceneRenderer scene;
    Connection built;  // with --draw: the scenes built, whose art starts at once
    FrameHold hold;
    bool drewAFrame = false;
};

}  // namespace velmora
