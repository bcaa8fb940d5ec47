/*
 * Looks at the disk alone and never answers Coming; a file system error counts as Missing.
 */
#include "platform/render/late_font.h"

#include <filesystem>

namespace velmora {

FontState LateFontState(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? FontState::Ready : FontState::Missing;
}

}  // namespace velmora
