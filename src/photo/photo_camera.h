#pragma once
// What a photo needs of the front end: the main camera's picture of the scene as it stands, and
// a PNG writer that works away from the main thread. The front end sets it on the engine as a
// service; without it (bare tests, a build without a renderer) no photo is taken.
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

class PhotoCamera {
  public:
    virtual ~PhotoCamera() = default;
    // Renders the live scene once into an off-screen target of this size and reads it back.
    // Called on the main thread; returns an empty picture when no target could be made.
    virtual PhotoPicture Capture(int width, int height) = 0;
    // Queues the picture to be written as an RGB PNG at the device path ("/mnt/sdcard/..."),
    // replacing any file of that name; the file appears complete or not at all. The future
    // holds an error message, empty once the file is in place.
    virtual std::shared_future<std::string> WritePng(PhotoPicture picture,
                                                     const std::string& devicePath) = 0;
};

}  // namespace velmora
