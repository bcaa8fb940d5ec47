#pragma once
// Pictures stored as PNG files, such as the photos the gallery shows, as textures. A sprite path
// ending in ".png" names one: an absolute path, a "file://" address or a path in the content
// folder. Each file is decoded once and kept, least recently used first out, within a budget.
#include <SDL.h>

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/svg_cache.h"

namespace velmora {

class PngTextures {
  public:
    static constexpr size_t DEFAULT_BUDGET_BYTES = size_t(128) << 20;

    // True for sprite paths this class draws (they end in ".png", in any case).
    static bool IsPngPath(const std::string& path);
    // The file a sprite path names: "file://" addresses lose the prefix and %XX escapes; a
    // relative path is taken from the content folder.
    static std::string FileOf(const std::string& path, const std::string& contentRoot);

    // The renderer must outlive this object.
    PngTextures(SDL_Renderer* renderer, std::string contentRoot,
                size_t budgetBytes = DEFAULT_BUDGET_BYTES);
    ~PngTextures();
    PngTextures(const PngTextures&) = delete;
    PngTextures& operator=(const PngTextures&) = delete;

    // The picture as a texture, or null (reported once) when the file cannot be read. The
    // texture belongs to this object and stays valid until the next call of Texture().
    SDL_Texture* Texture(const std::string& path);
    std::optional<PixelSize> Size(const std::string& path);

  private:
    struct Entry {
        std::string path;
        SDL_Texture* texture;
        PixelSize size;
    };

    Entry* Find(const std::string& path);
    void EvictBeyondBudget();

    SDL_Renderer* renderer;
    std::string contentRoot;
    size_t budgetBytes;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byPath;
    std::unordered_set<std::string> failed;
    size_t bytes = 0;
};

}  // namespace velmora
