/*
 * Turns SVG files into SDL textures at requested pixel sizes and keeps them in a list ordered by
 * last use, trimmed to a byte budget. Texture asks for a prefetched exact raster, then looks up
 * path and size, and otherwise rasterises the parsed document and hands it to Store, which uploads
 * it as one or more tiles. A raster is known by its first tile's texture, the key to its tiles,
 * opacity and ink, so these must be dropped together with it. Store and eviction keep the list,
 * its index and the byte total in step.
 */
#include "platform/render/svg_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/size_steps.h"

namespace velmora {
namespace {

constexpr int PLACEHOLDER_SIZE = 64;
constexpr int PLACEHOLDER_CELL = 8;
constexpr uint32_t PLACEHOLDER_MAGENTA = 0xffff00ff;
constexpr uint32_t PLACEHOLDER_DARK = 0xff202020;
constexpr int ALPHA_MASK_SIDE = 256;  // the long side of the copies kept for hit tests

// Art drawn at its own size (the usual case at the reference resolution) is rasterised exactly,
// so the software backend copies it unscaled; any other size goes to its step. A raster at its
// drawn size may pass one texture's limit (it is then tiled); a stepped one may not.
int RasterSide(float drawnPx, int intrinsicPx, int maxPx, RasterFit fit) {
    // Limiting the float before rounding keeps a huge size within int; the floor of 1 gives a
    // sprite shrunk to nothing a valid raster.
    int drawn = std::max(1, int(std::lround(std::min(drawnPx, float(MAX_EXACT_RASTER_SIZE)))));
    if (fit == RasterFit::Exact) return drawn;
    // With an intrinsic side of 100, a drawn 100.3 rounds to 100 and is kept, while 101 goes to
    // its step.
    return std::min(drawn == intrinsicPx ? drawn : SteppedRasterSize(drawnPx), maxPx);
}

// Cuts length into the fewest equal parts of at most side.
std::vector<int> PartEdges(int length, int side) {
    // Rounds up: length 2500 with side 1024 gives 3 parts and edges 0, 833, 1666, 2500. Neighbours
    // share an edge, so parts neither overlap nor leave gaps.
    int parts = (length + side - 1) / side;
    std::vector<int> edges;
    for (int i = 0; i <= parts; ++i) edges.push_back(int(int64_t(length) * i / parts));
    return edges;
}

// The texels that are not fully transparent (an empty box for a picture with none).
PixelBox VisibleTexels(const uint32_t* argb, int width, int height) {
    PixelBox ink{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = argb + size_t(y) * width;
        int first = 0;
        while (first < width && (row[first] >> 24) == 0) ++first;
        if (first == width) continue;
        // The row has a visible texel at first, so the scan from the right stops there at the
        // latest and needs no bounds check.
        int last = width - 1;
        while ((row[last] >> 24) == 0) --last;
        // Right and bottom are exclusive: a lone visible texel at x 5, y 2 adds the box 5, 2, 6,
        // 3.
        ink = ink.Union({first, y, last + 1, y + 1});
    }
    return ink.Empty() ? PixelBox{} : ink;
}

// Texture looks up with this key and Store files under it, so both must use the raster's size, not
// the drawn one.
std::string CacheKey(const std::string& path, PixelSize size) {
    return path + '\n' + std::to_string(size.width) + 'x' + std::to_string(size.height);
}

// rowPixels: the words from one row of argb to the next (the whole raster's width for a tile).
// An opaque raster's texture has no alpha channel: SDL's software backend fades it (a tint's
// alpha, a background cross-fading) with its fast blender for pictures without one, about three
// times faster than its blender that multiplies a per-pixel alpha by the tint's; unfaded, it is
// copied as fast as before.
SDL_Texture* UploadArgb(SDL_Renderer* renderer, const uint32_t* argb, int w, int h, int rowPixels,
                        bool opaque) {
    // Both formats use 32-bit texels with the colours in the same bits, so one pixel buffer serves
    // either; the opaque one ignores the top byte.
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb, rowPixels * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SvgCache::SvgCache(SDL_Renderer* r, std::string root, size_t budget)
    : renderer(r), contentRoot(std::move(root)), budgetBytes(budget) {
    SDL_RendererInfo info{};
    maxTextureSize = MAX_RASTER_SIZE;
    // A reported width of 0 states no limit, so MAX_RASTER_SIZE stands.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0) {
        maxTextureSize =
            std::min({maxTextureSize, info.max_texture_width, info.max_texture_height});
    }
    tileSide = std::min(TILE_SIDE, maxTextureSize);
}

// SDL frees a renderer's textures along with it, so the cache must be destroyed before the
// renderer.
SvgCache::~SvgCache() {
    for (auto& entry : entries) DestroyRaster(entry.texture);
    for (auto& [key, pending] : prefetched) DestroyTiles(pending.uploaded);
    if (placeholder) SDL_DestroyTexture(placeholder);
}

SDL_Texture* SvgCache::Texture(const std::string& path, float widthPx, float heightPx,
                               RasterFit fit) {
    if (fit == RasterFit::Exact) {
        // An exact side ignores both the intrinsic size and the texture limit, so 0 will do and
        // the document need not be parsed yet.
        PixelSize exact{RasterSide(widthPx, 0, maxTextureSize, fit),
                        RasterSide(heightPx, 0, maxTextureSize, fit)};
        // The limit is on area: 5184x2880 is about 14.9 million pixels and stays exact, while
        // 8192x4096 exceeds 4096 squared and is stepped.
        if (!ExactRasterFits(exact.width, exact.height)) fit = RasterFit::Stepped;
        if (SDL_Texture* ready = TakePrefetched(path, exact)) return ready;
    }
    const SvgDocument* doc = Document(path);
    if (!doc) return Placeholder();
    PixelSize size{RasterSide(widthPx, doc->Width(), maxTextureSize, fit),
                   RasterSide(heightPx, doc->Height(), maxTextureSize, fit)};
    auto found = byKey.find(CacheKey(path, size));
    if (found != byKey.end()) {
        // Splicing marks the raster as last used and leaves the iterators stored in byKey valid.
        entries.splice(entries.begin(), entries, found->second);
        return found->second->texture;
    }
    SDL_Texture* texture = Rasterise(path, *doc, size);
    return texture ? texture : Placeholder();
}

std::optional<PixelSize> SvgCache::IntrinsicSize(const std::string& path) {
    const SvgDocument* doc = Document(path);
    if (!doc) return std::nullopt;
    return PixelSize{doc->Width(), doc->Height()};
}

// Null for a raster held in a single texture, as Store records only those with several tiles.
const std::vector<RasterTile>* SvgCache::Tiles(SDL_Texture* texture) const {
    auto found = tiled.find(texture);
    return found == tiled.end() ? nullptr : &found->second;
}

PixelSize SvgCache::RasterSize(SDL_Texture* texture) const {
    PixelSize size;
    if (const std::vector<RasterTile>* tiles = Tiles(texture)) {
        // Tiles are in row order, so the last is the bottom right one and its far edges give the
        // whole size.
        const SDL_Rect& last = tiles->back().part;
        return {last.x + last.w, last.y + last.h};
    }
    SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height);
    return size;
}

// The placeholder has no entry because it bypasses Store; a fully transparent raster has one, with
// an empty box.
std::optional<PixelBox> SvgCache::InkedTexels(SDL_Texture* texture) const {
    auto found = inked.find(texture);
    if (found == inked.end()) return std::nullopt;
    return found->second;
}

float SvgCache::AlphaAt(const std::string& path, float u, float v) {
    auto found = masks.find(path);
    if (found == masks.end()) {
        AlphaMask mask;
        const SvgDocument* doc = Document(path);
        SvgRaster raster;
        std::string error;
        // A 400x200 document gets scale 0.64 and so a 256x128 mask.
        float scale = doc ? float(ALPHA_MASK_SIDE) / std::max(doc->Width(), doc->Height()) : 0;
        int w = std::max(1, int(std::lround(doc ? doc->Width() * scale : 1)));
        int h = std::max(1, int(std::lround(doc ? doc->Height() * scale : 1)));
        if (doc && doc->Rasterise(w, h, raster, error)) {
            mask.width = w;
            mask.height = h;
            for (uint32_t p : raster.argb) mask.alpha.push_back(uint8_t(p >> 24));
        }
        // An empty mask is stored on failure too, so broken art counts as opaque everywhere and is
        // not tried again.
        found = masks.emplace(path, std::move(mask)).first;
    }
    const AlphaMask& mask = found->second;
    if (mask.alpha.empty()) return 1;
    // A u of 1 would land one past the last column, 256 in a mask 256 wide, and is clamped to 255.
    int x = std::clamp(int(u * mask.width), 0, mask.width - 1);
    int y = std::clamp(int(v * mask.height), 0, mask.height - 1);
    return mask.alpha[size_t(y) * mask.width + x] / 255.0f;
}

const SvgDocument* SvgCache::Document(const std::string& path) {
    auto found = documents.find(path);
    if (found != documents.end()) return found->second.get();
    std::string error;
    std::string file = contentRoot.empty() ? path : contentRoot + "/" + path;
    auto doc = SvgDocument::Load(file, error);
    if (!doc) WarnOnce(path, error);
    // A failed file is remembered as null, so it is neither parsed nor reported again.
    return documents.emplace(path, std::move(doc)).first->second.get();
}

SDL_Texture* SvgCache::Rasterise(const std::string& path, const SvgDocument& doc, PixelSize size) {
    SvgRaster raster;
    std::string error;
    if (!doc.Rasterise(size.width, size.height, raster, error)) {
        WarnOnce(path, path + ": " + error);
        return nullptr;
    }
    // Counted before the upload, so a raster whose texture cannot be made still counts.
    ++rasterCount;
    return Store(path, raster);
}

// Lists parts row by row, an order UploadTiles and RasterSize rely on. With a tile side of 1000, a
// 1500x800 raster gives two parts 750 wide, at x 0 and 750.
std::vector<SDL_Rect> SvgCache::TileParts(int width, int height) const {
    std::vector<SDL_Rect> parts;
    std::vector<int> columns = PartEdges(width, tileSide);
    std::vector<int> rows = PartEdges(height, tileSide);
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (size_t c = 0; c + 1 < columns.size(); ++c)
            parts.push_back(
                {columns[c], rows[r], columns[c + 1] - columns[c], rows[r + 1] - rows[r]});
    return parts;
}

// Resumes where tiles ends: its size is the index of the next part, so each call must pass the
// same raster. True means no upload failed, not that the raster is complete, since maxTiles may
// stop it early. After a failure the tiles already made stay in the vector for the caller to
// destroy.
bool SvgCache::UploadTiles(const SvgRaster& raster, bool opaque, std::vector<RasterTile>& tiles,
                           size_t maxTiles) {
    std::vector<SDL_Rect> parts = TileParts(raster.width, raster.height);
    for (size_t made = 0; tiles.size() < parts.size() && made < maxTiles; ++made) {
        const SDL_Rect& part = parts[tiles.size()];
        const uint32_t* first = raster.argb.data() + size_t(part.y) * raster.width + part.x;
        SDL_Texture* texture = UploadArgb(renderer, first, part.w, part.h, raster.width, opaque);
        if (!texture) return false;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        tiles.push_back({texture, part});
    }
    return true;
}

void SvgCache::DestroyTiles(std::vector<RasterTile>& tiles) {
    for (RasterTile& tile : tiles) SDL_DestroyTexture(tile.texture);
    tiles.clear();
}

void SvgCache::DestroyRaster(SDL_Texture* texture) {
    // SDL may reuse a freed address for a later texture, which would inherit these facts if they
    // stayed.
    opaque.erase(texture);
    inked.erase(texture);
    auto found = tiled.find(texture);
    if (found == tiled.end()) {
        SDL_DestroyTexture(texture);
        return;
    }
    // The handle is itself the first tile, so this frees it and it must not be destroyed again.
    DestroyTiles(found->second);
    tiled.erase(found);
}

SDL_Texture* SvgCache::Store(const std::string& path, const SvgRaster& raster) {
    return Store(path, raster, RasterFactsOf(raster.argb.data(), raster.width, raster.height), {});
}

// Takes over tiles already uploaded and makes the rest: they end up owned by the cache, or
// destroyed on failure.
SDL_Texture* SvgCache::Store(const std::string& path, const SvgRaster& raster, RasterFacts facts,
                             std::vector<RasterTile> tiles) {
    PixelSize size{raster.width, raster.height};
    if (!UploadTiles(raster, facts.opaque, tiles, SIZE_MAX)) {
        DestroyTiles(tiles);
        WarnOnce(path, path + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    // The handle is read before the move below empties tiles.
    SDL_Texture* texture = tiles.front().texture;
    if (tiles.size() > 1) tiled.emplace(texture, std::move(tiles));
    if (facts.opaque) opaque.insert(texture);
    inked[texture] = facts.ink;
    size_t bytes = size_t(size.width) * size.height * 4;
    entries.push_front({CacheKey(path, size), texture, bytes});
    byKey[entries.front().key] = entries.begin();
    textureBytes += bytes;
    // This can destroy textures returned by earlier calls, so a caller must not keep one across
    // calls that may store a raster.
    EvictBeyondBudget();
    return texture;
}

RasterFacts RasterFactsOf(const uint32_t* argb, int width, int height) {
    RasterFacts facts;
    const uint32_t* end = argb + size_t(width) * height;
    facts.opaque = std::all_of(argb, end, [](uint32_t p) { return (p >> 24) == 0xff; });
    facts.ink = VisibleTexels(argb, width, height);
    return facts;
}

void SvgCache::EvictBeyondBudget() {
    // The newest entry always stays, even when it alone is over the budget.
    while (textureBytes > budgetBytes && entries.size() > 1) {
        Entry& oldest = entries.back();
        // The entry is still read after its texture is gone, so pop_back, which ends the
        // reference, comes last.
        DestroyRaster(oldest.texture);
        textureBytes -= oldest.bytes;
        byKey.erase(oldest.key);
        entries.pop_back();
    }
}

// Made on first use and then shared by all broken art. If the upload fails, null is returned and
// the next call tries again.
SDL_Texture* SvgCache::Placeholder() {
    if (placeholder) return placeholder;
    std::vector<uint32_t> pixels(PLACEHOLDER_SIZE * PLACEHOLDER_SIZE);
    for (int y = 0; y < PLACEHOLDER_SIZE; ++y) {
        for (int x = 0; x < PLACEHOLDER_SIZE; ++x) {
            // Cells alternate: texel 8, 0 sums to 1 and is dark, while 8, 8 sums to 2 and is
            // magenta.
            bool odd = ((x / PLACEHOLDER_CELL) + (y / PLACEHOLDER_CELL)) % 2;
            pixels[y * PLACEHOLDER_SIZE + x] = odd ? PLACEHOLDER_DARK : PLACEHOLDER_MAGENTA;
        }
    }
    placeholder = UploadArgb(renderer, pixels.data(), PLACEHOLDER_SIZE, PLACEHOLDER_SIZE,
                             PLACEHOLDER_SIZE, false);
    // Nearest scaling keeps the cell edges hard when the pattern is stretched.
    if (placeholder) SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
    return placeholder;
}

void SvgCache::WarnOnce(const std::string& path, const std::string& message) {
    // Keyed by path alone, so a later, different failure of the same file is not logged.
    if (warned.insert(path).second) Log::Warning("render", message);
}

}  // namespace velmora
