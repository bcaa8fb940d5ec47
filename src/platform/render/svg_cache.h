#pragma once
// SVG art as SDL textures: each file is parsed once and rasterised at its own size when drawn
// at that size, else at stepped sizes (see size_steps.h), cached by (file, raster size) with a
// least-recently-used bound on texture memory. A file that is missing or cannot be drawn is
// reported once in the log and drawn as a magenta checker, so a broken picture is visible without
// stopping the game.
#include <SDL.h>

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/damage_region.h"
#include "platform/render/render_types.h"
#include "platform/render/svg_document.h"

namespace velmora {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// What the cache keeps of a raster's pixels: whether all are opaque, and the box of those that
// are not fully transparent (empty for none). Found where the raster is made.
struct RasterFacts {
    bool opaque = false;
    PixelBox ink;
};
RasterFacts RasterFactsOf(const uint32_t* argb, int width, int height);

// One texture of a raster kept in tiles, and the part of the raster it holds.
struct RasterTile {
    SDL_Texture* texture = nullptr;
    SDL_Rect part{};
};

class SvgCache {
  public:
    static constexpr size_t DEFAULT_BUDGET_BYTES = size_t(256) << 20;

    // Paths given to the cache are relative to contentRoot. The renderer must outlive the cache.
    SvgCache(SDL_Renderer* renderer, std::string contentRoot,
             size_t budgetBytes = DEFAULT_BUDGET_BYTES);
    ~SvgCache();
    SvgCache(const SvgCache&) = delete;
    SvgCache& operator=(const SvgCache&) = delete;

    // Rasters at their drawn size whose side passes this are kept as a grid of tiles: one
    // texture never passes the backend's limit, and a raster made ahead is uploaded a few
    // tiles at a time between frames (a tile of 4 MB is about a millisecond).
    static constexpr int TILE_SIDE = 1024;

    // A texture of the picture for drawing at about width x height pixels (exactly that with
    // RasterFit::Exact), or the placeholder. The texture belongs to the cache and stays valid
    // until the next call of Texture(). A raster larger than TILE_SIDE drawn at its size is
    // kept in tiles: the texture returned is the first, and Tiles() lists them all.
    SDL_Texture* Texture(const std::string& path, float widthPx, float heightPx,
                         RasterFit fit = RasterFit::Stepped);
    // Starts parsing and rasterising the picture at exactly width x height on a background job
    // (inline where there are none), for a later Texture() of that size and RasterFit::Exact;
    // a scene's art is asked for when the scene is built, before its first frame needs it.
    void Prefetch(const std::string& path, int width, int height);
    // Starts a scene's prefetching: rasters two scenes old that were never drawn are dropped.
    void BeginPrefetchWave();
    // Whether drawing the picture at exactly that size now would wait for a job: false while a
    // raster asked for by Prefetch is still being made (never blocks).
    bool Ready(const std::string& path, PixelSize size) const;
    // Makes up to maxTiles textures of prefetched rasters whose jobs are done, so that their
    // first frame only draws them; the rest at the next call. The number made.
    size_t UploadMadeAhead(size_t maxTiles);
    size_t PrefetchedCount() const { return prefetched.size(); }
    // The tiles of a raster kept in tiles, given its first; null for a raster in one texture.
    const std::vector<RasterTile>* Tiles(SDL_Texture* texture) const;
    // The size of the raster a texture stands for (the whole grid for a tiled one).
    PixelSize RasterSize(SDL_Texture* texture) const;
    // Whether every pixel of the texture is opaque, so it can be copied without blending.
    bool IsOpaque(SDL_Texture* texture) const { return opaque.contains(texture); }
    // The texels of one of the cache's rasters that are not fully transparent; empty for
    // another texture (the placeholder).
    std::optional<PixelBox> InkedTexels(SDL_Texture* texture) const;

    // The picture's declared size in pixels; empty when the file is missing or malformed.
    std::optional<PixelSize> IntrinsicSize(const std::string& path);

    // The picture's alpha (0..1) at u, v (0..1, v down), from a small copy kept for hit tests;
    // 1 for a broken file, so its rectangle still takes the pointer.
    float AlphaAt(const std::string& path, float u, float v);

    // The magenta checker drawn for broken art, and whether a texture is it.
    SDL_Texture* Placeholder();
    bool IsPlaceholder(SDL_Texture* texture) const { return texture == placeholder; }

    // How many rasters were made since the cache was created (for tests and benchmarks).
    size_t RasterCount() const { return rasterCount; }
    size_t TextureBytes() const { return textureBytes; }
    size_t CachedTextureCount() const { return entries.size(); }

  private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;  // the first tile of a tiled raster
        size_t bytes;
    };

    const SvgDocument* Document(const std::string& path);
    SDL_Texture* Rasterise(const std::string& path, const SvgDocument& doc, PixelSize size);
    // Where the tiles of a raster of that size lie, in the order they are made.
    std::vector<SDL_Rect> TileParts(int width, int height) const;
    // Makes up to maxTiles more of the raster's textures after those in tiles (without an
    // alpha channel for an opaque raster); false when one cannot be made.
    bool UploadTiles(const SvgRaster& raster, bool opaque, std::vector<RasterTile>& tiles,
                     size_t maxTiles);
    static void DestroyTiles(std::vector<RasterTile>& tiles);
    // Frees a raster's textures and what is known of them, given its first.
    void DestroyRaster(SDL_Texture* texture);
    // Uploads a finished raster (after the tiles already made of it) and caches it under
    // (path, its size).
    SDL_Texture* Store(const std::string& path, const SvgRaster& raster);
    SDL_Texture* Store(const std::string& path, const SvgRaster& raster, RasterFacts facts,
                       std::vector<RasterTile> tiles);
    // The texture of a prefetched raster: waits for its job if that runs on a worker now, and
    // makes the raster itself if the job has not started (on the page it may not for frames).
    SDL_Texture* TakePrefetched(const std::string& path, PixelSize size);
    // One prefetch, made band by band, each band once by whichever comes first: its job or
    // the drawing that wants it. A large picture is split into bands drawn at the same time.
    struct Prefetched {
        struct Band {
            int firstRow = 0;
            int rowCount = 0;
            mutable std::mutex making;  // held while it is made
            bool made = false;
            bool drawn = false;
            RasterFacts facts;                      // of its rows, in the whole raster's rows
            std::unique_ptr<SvgDocument> document;  // parsed here; the first is adopted
        };
        std::string file;
        int width = 0;
        int height = 0;
        std::once_flag sized;
        SvgRaster raster;  // every band writes its own rows
        std::vector<std::unique_ptr<Band>> bands;
        void Make(Band& band);
        bool MakeAll();        // whether every band was drawn
        bool AllMade() const;  // without waiting: false while a band is being made or not begun
        RasterFacts Facts() const;  // of the whole raster, once every band is made
        // The job of a picture in one band: draws it, or sends it to be drawn aside
        // (svg_raster_aside.h).
        void Start(std::weak_ptr<Prefetched> self);
        // A raster drawn aside, unless it was made meanwhile (the drawing parses its own document).
        void Keep(SvgRaster drawn);
    };
    void EvictBeyondBudget();
    void WarnOnce(const std::string& path, const std::string& message);

    struct AlphaMask {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };

    SDL_Renderer* renderer;
    std::string contentRoot;
    size_t budgetBytes;
    int maxTextureSize;
    int tileSide;  // TILE_SIDE, or the backend's texture limit if smaller
    std::unordered_map<std::string, std::unique_ptr<SvgDocument>> documents;
    std::unordered_set<std::string> warned;
    std::unordered_map<std::string, AlphaMask> masks;
    std::unordered_set<SDL_Texture*> opaque;
    std::unordered_map<SDL_Texture*, PixelBox> inked;
    std::unordered_map<SDL_Texture*, std::vector<RasterTile>> tiled;  // by their first tile
    struct Pending {
        std::shared_ptr<Prefetched> raster;
        int wave;
        std::vector<RasterTile> uploaded;  // its textures made ahead, first tiles first
    };
    std::unordered_map<std::string, Pending> prefetched;
    int prefetchWave = 0;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    SDL_Texture* placeholder = nullptr;
    size_t textureBytes = 0;
    size_t rasterCount = 0;
};

}  // namespace velmora
