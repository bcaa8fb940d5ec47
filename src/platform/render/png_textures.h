#pragma once
// Pictures stored as PNG files, such as the photos the gallery shows, as textures. A sprite path
// ending in ".png" names one: an absolute path, a "file://" address or a path in the content
// folder. A picture is decoded at the size it is drawn (rounded up to a size step, never above
// its own size), so a thumbnail of a full-screen photo costs a thumbnail's memory; textures are
// kept, least recently used first out, within a budget.
#include <SDL.h>

#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/background_jobs.h"
#include "platform/render/png_codec.h"
#include "platform/render/svg_cache.h"

namespace velmora {

class PngTextures {
  public:
    static constexpr size_t DEFAULT_BUDGET_BYTES = size_t(32) << 20;
    // Decodes handed to the jobs at once (a page of the gallery), so they go on while the main
    // thread draws. Each holds a full-size copy of its picture's rows while it runs; the jobs run
    // at most four at a time.
    static constexpr int MAX_DECODES_AT_ONCE = 8;

    // True for sprite paths this class draws: they end in ".png", in any case, or are a
    // "file://" address (a photo, whatever its file's name).
    static bool IsPngPath(const std::string& path);
    // The file a sprite path names: "file://" addresses lose the prefix and %XX escapes; a
    // relative path is taken from the content folder.
    static std::string FileOf(const std::string& path, const std::string& contentRoot);

    // The renderer (and the jobs, if given) must outlive this object. Without jobs a picture is
    // decoded when it is first drawn, on the caller's thread, so an off-screen frame shows it at
    // once; with jobs it is decoded there and shown from the first draw after it is ready.
    PngTextures(SDL_Renderer* renderer, std::string contentRoot, BackgroundJobs* jobs = nullptr,
                size_t budgetBytes = DEFAULT_BUDGET_BYTES);
    ~PngTextures();
    PngTextures(const PngTextures&) = delete;
    PngTextures& operator=(const PngTextures&) = delete;

    // The picture for drawing at w x h pixels; null while it is being decoded and when its file
    // cannot be used (see Failed). The texture stays valid until the next call of Texture().
    SDL_Texture* Texture(const std::string& path, float w, float h);
    // Starts decoding the picture for drawing at w x h unless it is ready or on its way.
    void Preload(const std::string& path, float w, float h);
    // True once the file has shown itself unusable (missing, not a PNG, damaged); reported once.
    bool Failed(const std::string& path) const { return failed.count(path) > 0; }
    // The picture's own size, read from its header alone.
    std::optional<PixelSize> Size(const std::string& path);
    // Decodes asked for and not yet shown.
    size_t Pending() const { return pending.size(); }
    size_t TextureBytes() const { return bytes; }

  private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        size_t bytes;
    };
    struct Request {
        std::string key, path, file;
        int width, height;
    };
    struct Inbox;

    std::optional<Request> RequestFor(const std::string& path, float w, float h);
    void Decode(Request request);
    void StartQueued();
    void Collect();
    void Store(const Request& request, PngImage png);
    void Fail(const std::string& path, const std::string& error);
    void EvictBeyondBudget();

    SDL_Renderer* renderer;
    std::string contentRoot;
    BackgroundJobs* jobs;
    size_t budgetBytes;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    std::unordered_map<std::string, PixelSize> sizes;
    std::unordered_set<std::string> failed;
    std::unordered_set<std::string> pending;
    std::deque<Request> queued;
    int running = 0;
    std::shared_ptr<Inbox> inbox;
    size_t bytes = 0;
};

}  // namespace velmora
