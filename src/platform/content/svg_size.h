#pragma once
// The size an SVG file declares for itself, read from the width and height attributes of its
// root element (or its viewBox), so that sprites drawn without a size get the artist's size.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace velmora {

// Width and height in pixels; nullopt when the file cannot be read or declares no size.
std::optional<Vec2> ReadSvgSize(const std::filesystem::path& file);

// Remembers the sizes read during one load: many objects share one picture.
class SvgSizes {
  public:
    explicit SvgSizes(std::filesystem::path contentDir) : contentDir(std::move(contentDir)) {}
    std::optional<Vec2> Of(const std::string& contentPath);

  private:
    std::filesystem::path contentDir;
    std::map<std::string, std::optional<Vec2>> known;
};

}  // namespace velmora
