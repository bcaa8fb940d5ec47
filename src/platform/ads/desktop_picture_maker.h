#pragma once
// The desktop's PictureMaker: keeps each picture as a PNG file in the data folder's cache/
// folder and gives its path as the sprite, which the renderer draws like the gallery's photos.
#include <filesystem>

#include "platform/ads/picture_maker.h"

namespace velmora {

class DesktopPictureMaker : public PictureMaker {
  public:
    explicit DesktopPictureMaker(std::filesystem::path dataDir)
        : cacheDir(std::move(dataDir) / "cache" / "pictures") {}
    // name may hold only letters, digits, '_' and '-'; anything else gives an empty sprite.
    std::string SpriteFromBytes(const std::string& name,
                                const std::vector<std::uint8_t>& bytes) override;

  private:
    std::filesystem::path cacheDir;
};

}  // namespace velmora
