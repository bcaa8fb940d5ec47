// SvgCache's prefetching: a scene's art parsed and rasterised on background jobs while the
// scene is being built, so its first frame only uploads what is ready.
#include <algorithm>

#include "platform/core/background_jobs.h"
#include "platform/render/svg_cache.h"
#include "platform/render/svg_raster_aside.h"

namespace velmora {
namespace {

// Rasters waiting to be drawn are held in memory; past this, art is rasterised when drawn.
constexpr size_t PREFETCH_LIMIT = 256;

std::string PrefetchKey(const std::string& path, int width, int height) {
    return path + '\n' + std::to_string(width) + 'x' + std::to_string(height);
}

}  // namespace

void SvgCache::Prefetch(const std::string& path, int width, int height) {
    width = std::clamp(width, 1, maxTextureSize);
    height = std::clamp(height, 1, maxTextureSize);
    std::string key = PrefetchKey(path, width, height);
    if (byKey.contains(key) || prefetched.contains(key) || prefetched.size() >= PREFETCH_LIMIT)
        return;
    if (auto known = documents.find(path); known != documents.end() && !known->second) return;
    auto task = std::make_shared<Prefetched>();
    task->file = contentRoot.empty() ? path : contentRoot + "/" + path;
    task->width = width;
    task->height = height;
    prefetched.emplace(key, Pending{task, prefetchWave});
    // The task has its own parsed document: nothing it touches is shared with the main thread.
    // A prefetch dropped before its job starts (its scene gone) is not made at all.
    SharedBackgroundJobs().Post([wanted = std::weak_ptr<Prefetched>(task)] {
        if (std::shared_ptr<Prefetched> task = wanted.lock()) task->Start(wanted);
    });
}

void SvgCache::Prefetched::Start(std::weak_ptr<Prefetched> self) {
    // Where the jobs share the main thread (the browser), a worker draws it and the answer is
    // kept unless the drawing made it first; a prefetch dropped meanwhile takes nothing.
    auto keep = [self](SvgRaster drawn) {
        if (std::shared_ptr<Prefetched> task = self.lock()) task->Keep(std::move(drawn));
    };
    if (!RasteriseAside(file, width, height, keep)) Make();
}

void SvgCache::Prefetched::Keep(SvgRaster drawn) {
    std::lock_guard lock(making);
    if (made) return;
    made = true;
    raster = std::move(drawn);
}

void SvgCache::Prefetched::Make() {
    std::lock_guard lock(making);
    if (made) return;
    made = true;
    std::string error;
    document = SvgDocument::Load(file, error);
    if (document && !document->Rasterise(width, height, raster, error)) raster = {};
}

void SvgCache::BeginPrefetchWave() {
    ++prefetchWave;
    // The scene before the one just built has drawn its first frames; a raster of it not taken
    // by now was for something it never showed at that size.
    std::erase_if(prefetched,
                  [this](const auto& entry) { return entry.second.wave < prefetchWave - 1; });
}

SDL_Texture* SvgCache::TakePrefetched(const std::string& path, PixelSize size) {
    auto found = prefetched.find(PrefetchKey(path, size.width, size.height));
    if (found == prefetched.end()) return nullptr;
    std::shared_ptr<Prefetched> done = std::move(found->second.raster);
    prefetched.erase(found);
    done->Make();
    if (done->document && !documents.contains(path))
        documents.emplace(path, std::move(done->document));
    // A failed raster (or one made meanwhile) leaves the drawing to the usual path and its warning.
    if (done->raster.argb.empty() || byKey.contains(PrefetchKey(path, size.width, size.height)))
        return nullptr;
    ++rasterCount;
    return Store(path, done->raster);
}

}  // namespace velmora
