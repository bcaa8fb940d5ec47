/*
 * Checks a picture's name and PNG signature, then keeps its bytes under the cache folder and
 * returns the file's path as the sprite. A refused or unwritable picture is logged and gives an
 * empty string.
 */
#include "platform/ads/desktop_picture_maker.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/core/log.h"
#include "platform/device/file_system.h"

namespace velmora {
namespace {

constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    // The size test comes first so that the comparison never reads past a short input; only the
    // signature is checked, not the image data.
    return bytes.size() > sizeof PNG_SIGNATURE &&
           std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin());
}

// Without dots or separators, the name cannot lead out of the cache folder once joined to it.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

bool HoldsBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // A missing file sets ec and counts as different; a differing size saves reading the contents.
    if (std::filesystem::file_size(file, ec) != bytes.size() || ec) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> kept(bytes.size());
    in.read(reinterpret_cast<char*>(kept.data()), std::streamsize(kept.size()));
    // A read that comes up short leaves the stream failed, so the picture is written again.
    return in && kept == bytes;
}

}  // namespace

std::string DesktopPictureMaker::SpriteFromBytes(const std::string& name,
                                                 const std::vector<std::uint8_t>& bytes) {
    if (!IsPlainName(name)) {
        Log::Warning(
            "ads", "picture name \"" + name + "\" refused: only letters, digits, _ and - are kept");
        return {};
    }
    if (!IsPng(bytes)) {
        Log::Warning("ads", "picture \"" + name + "\" is no PNG file (" +
                                std::to_string(bytes.size()) + " bytes)");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    std::filesystem::path file = cacheDir / (name + ".png");
    // The same offers come back at every start: a picture already kept is not synced again.
    if (HoldsBytes(file, bytes)) return file.string();
    if (DeviceStatus written = WriteFileAtomically(file, bytes); !written) {
        Log::Warning("ads", "picture \"" + name + "\" not kept: " + written.Error());
        return {};
    }
    return file.string();
}

}  // namespace velmora
