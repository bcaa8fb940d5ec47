#pragma once
// What a photo needs of the front end: the picture of the view as the player sees it, and a PNG
// writer that works away from the main thread. The front end sets it on the engine as a service;
// without it (bare tests, a build without a renderer) no photo is taken.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace velmora {

// Read-back pixels, RGBA8, rows top to bottom.
struct PhotoPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where a photo was kept: its device path ("/mnt/sdcard/..."), or what went wrong.
struct KeptPhoto {
    std::string path;   // empty when the photo could not be kept
    std::string error;  // empty when it was
};

class PhotoCamera {
  public:
    virtual ~PhotoCamera() = default;
    // Asks for a copy of the view of the frame being made now; call it before the frame is drawn
    // (from a behaviour's update or a press), then Capture at the end of the frame.
    virtual void WantFrame() = 0;
    // The view's part of the screen, without bars: the frame drawn since WantFrame, or, where no
    // frame was drawn (headless runs, tests), the live scene rendered now. Main thread only;
    // an empty picture when none could be made.
    virtual PhotoPicture Capture() = 0;
    // Queues the picture to be written as an RGB PNG called name in the device folder; a taken
    // name gets " 2", " 3", ... before ".png", so no photo replaces another. The file appears
    // complete or not at all. The future may be ready at once.
    virtual std::shared_future<KeptPhoto> Keep(PhotoPicture picture, const std::string& folder,
                                               const std::string& name) = 0;
};

}  // namespace velmora
