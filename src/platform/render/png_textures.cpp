/*
 * Loads PNG files as SDL textures and keeps them in a least recently used cache. Texture and Size
 * both go through Find, which returns a cached entry or reads, decodes and uploads the file, then
 * evicts old entries beyond the byte budget. The list holds the order of use and the map finds its
 * nodes by path; the two must change together.
 */
#include "platform/render/png_textures.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/render/png_codec.h"

namespace velmora {
namespace {

constexpr const char* FILE_SCHEME = "file://";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Turns "a%20b" into "a b". An escape that is cut short or has a bad digit, such as "%2G", is
// copied unchanged.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool PngTextures::IsPngPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ending == ".png";
}

std::string PngTextures::FileOf(const std::string& path, const std::string& root) {
    if (path.starts_with(FILE_SCHEME)) return PercentDecoded(path.substr(7));
    if (path.starts_with('/') || root.empty()) return path;
    return root + "/" + path;
}

PngTextures::PngTextures(SDL_Renderer* r, std::string root, size_t budget)
    : renderer(r), contentRoot(std::move(root)), budgetBytes(budget) {}

PngTextures::~PngTextures() {
    for (auto& entry : entries) SDL_DestroyTexture(entry.texture);
}

PngTextures::Entry* PngTextures::Find(const std::string& path) {
    auto found = byPath.find(path);
    if (found != byPath.end()) {
        // splice moves the node to the front without invalidating iterators, so byPath needs no
        // update.
        entries.splice(entries.begin(), entries, found->second);
        return &*found->second;
    }
    // A path that failed once is not tried again while this object lives, which also keeps the
    // warning from repeating on each draw.
    if (failed.count(path)) return nullptr;
    PngImage png = ReadPngFile(FileOf(path, contentRoot));
    SDL_Texture* texture = nullptr;
    if (png.error.empty()) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    png.image.width, png.image.height);
        if (!texture) png.error = path + ": cannot make a texture: " + SDL_GetError();
    }
    if (!texture) {
        failed.insert(path);
        Log::Warning("render", png.error);
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, png.image.pixels.data(), png.image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entries.push_front({path, texture, {png.image.width, png.image.height}});
    byPath[path] = entries.begin();
    // Equals width x height x 4, the amount EvictBeyondBudget subtracts later.
    bytes += png.image.pixels.size();
    EvictBeyondBudget();
    return &entries.front();
}

SDL_Texture* PngTextures::Texture(const std::string& path) {
    Entry* entry = Find(path);
    return entry ? entry->texture : nullptr;
}

std::optional<PixelSize> PngTextures::Size(const std::string& path) {
    Entry* entry = Find(path);
    if (!entry) return std::nullopt;
    return entry->size;
}

void PngTextures::EvictBeyondBudget() {
    // The newest entry stays even if it alone exceeds the budget, because Find is about to return
    // it.
    while (bytes > budgetBytes && entries.size() > 1) {
        Entry& oldest = entries.back();
        SDL_DestroyTexture(oldest.texture);
        bytes -= size_t(oldest.size.width) * oldest.size.height * 4;
        // Must precede pop_back, which destroys the path that oldest refers to.
        byPath.erase(oldest.path);
        entries.pop_back();
    }
}

}  // namespace velmora
