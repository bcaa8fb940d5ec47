#pragma once
// Turns the bytes of an encoded image (a PNG from a plug-in) into a sprite path the renderer
// draws. On the desktop the picture is kept as a file in the data folder.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class PictureMaker {
  public:
    virtual ~PictureMaker() = default;
    // The sprite path, or empty when the bytes are no PNG or cannot be kept.
    virtual std::string SpriteFromBytes(const std::string& name,
                                        const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace velmora
