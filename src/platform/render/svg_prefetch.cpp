// SvgCache's prefetching: a scene's art parsed and rasterised on background jobs while the
// scene is being built, so its first frame only uploads what is ready.
#include <algorithm>

#include "platform/core/background_jobs.h"
#include "platform/render/size_steps.h"
#include "platform/render/svg_cache.h"
#include "platform/render/svg_raster_aside.h"

namespace velmora {
namespace {

// Rasters waiting to be drawn are held in memory; past this, art is rasterised when drawn.
constexpr size_t PREFETCH_LIMIT = 256;
// A picture is split into bands of about this many pixels (a background at 2592x1440 into
// four, one a worker): each band parses the file again, so small pictures stay whole.
constexpr int64_t PIXELS_PER_BAND = 800'000;
constexpr int MAX_BANDS = 4;

std::string PrefetchKey(const std::string& path, int width, int height) {
    return path + '\n' + std::to_string(width) + 'x' + std::to_string(height);
}

int BandCount(int width, int height) {
    if (!SvgDocument::BandsCostTheirShare()) return 1;
    int64_t bands = int64_t(width) * height / PIXELS_PER_BAND;
    return int(std::clamp<int64_t>(bands, 1, std::min(MAX_BANDS, height)));
}

}  // namespace

void SvgCache::Prefetch(const std::string& path, int width, int height) {
    width = std::clamp(width, 1, MAX_EXACT_RASTER_SIZE);
    height = std::clamp(height, 1, MAX_EXACT_RASTER_SIZE);
    if (!ExactRasterFits(width, height)) return;  // drawn from a stepped raster
    std::string key = PrefetchKey(path, width, height);
    // Asked again (made ahead for a scene that is now built): it belongs to the new scene.
    if (auto pending = prefetched.find(key); pending != prefetched.end()) {
        pending->second.wave = prefetchWave;
        return;
    }
    if (byKey.contains(key) || prefetched.size() >= PREFETCH_LIMIT) return;
    if (auto known = documents.find(path); known != documents.end() && !known->second) return;
    auto task = std::make_shared<Prefetched>();
    task->file = contentRoot.empty() ? path : contentRoot + "/" + path;
    task->width = width;
    task->height = height;
    const int bands = BandCount(width, height);
    for (int i = 0; i < bands; ++i) {
        auto band = std::make_unique<Prefetched::Band>();
        band->firstRow = height * i / bands;
        band->rowCount = height * (i + 1) / bands - band->firstRow;
        task->bands.push_back(std::move(band));
    }
    prefetched.emplace(key, Pending{task, prefetchWave});
    // Each band has its own parsed document: nothing it touches is shared with the main thread
    // or another band, but the rows it writes. A prefetch dropped before a band's job starts
    // (its scene gone) does not make that band.
    if (bands == 1) {
        SharedBackgroundJobs().Post([wanted = std::weak_ptr<Prefetched>(task)] {
            if (std::shared_ptr<Prefetched> task = wanted.lock()) task->Start(wanted);
        });
        return;
    }
    for (int i = 0; i < bands; ++i) {
        SharedBackgroundJobs().Post([wanted = std::weak_ptr<Prefetched>(task), i] {
            if (std::shared_ptr<Prefetched> task = wanted.lock()) task->Make(*task->bands[i]);
        });
    }
}

void SvgCache::Prefetched::Start(std::weak_ptr<Prefetched> self) {
    // Where the jobs share the main thread (the browser), a worker draws it and the answer is
    // kept unless the drawing made it first; a prefetch dropped meanwhile takes nothing.
    auto keep = [self](SvgRaster drawn) {
        if (std::shared_ptr<Prefetched> task = self.lock()) task->Keep(std::move(drawn));
    };
    if (!RasteriseAside(file, width, height, keep)) Make(*bands.front());
}

void SvgCache::Prefetched::Keep(SvgRaster drawn) {
    Band& whole = *bands.front();
    std::lock_guard lock(whole.making);
    if (whole.made) return;
    whole.made = true;
    whole.drawn = !drawn.argb.empty();
    raster = std::move(drawn);
    whole.facts = RasterFactsOf(raster.argb.data(), raster.width, raster.height);
}

void SvgCache::Prefetched::Make(Band& band) {
    std::lock_guard lock(band.making);
    if (band.made) return;
    band.made = true;
    std::string error;
    band.document = SvgDocument::Load(file, error);
    if (bands.size() == 1) {  // the whole picture, in a raster of its own
        band.drawn = band.document && band.document->Rasterise(width, height, raster, error);
        if (band.drawn) band.facts = RasterFactsOf(raster.argb.data(), width, height);
        return;
    }
    std::call_once(sized, [this] {
        raster.width = width;
        raster.height = height;
        raster.argb.resize(size_t(width) * height);
    });
    uint32_t* rows = raster.argb.data() + size_t(band.firstRow) * width;
    band.drawn = band.document && band.document->RasteriseRows(width, height, band.firstRow,
                                                               band.rowCount, rows, error);
    if (!band.drawn) return;
    // Found here, on the job, so the main thread need not read the raster again.
    band.facts = RasterFactsOf(rows, width, band.rowCount);
    if (!band.facts.ink.Empty()) {
        band.facts.ink.y0 += band.firstRow;
        band.facts.ink.y1 += band.firstRow;
    }
}

bool SvgCache::Prefetched::AllMade() const {
    return std::all_of(bands.begin(), bands.end(), [](const std::unique_ptr<Band>& band) {
        std::unique_lock lock(band->making, std::try_to_lock);
        return lock.owns_lock() && band->made;
    });
}

RasterFacts SvgCache::Prefetched::Facts() const {
    RasterFacts whole{true, {}};
    for (const auto& band : bands) {
        whole.opaque = whole.opaque && band->facts.opaque;
        whole.ink = whole.ink.Union(band->facts.ink);
    }
    return whole;
}

bool SvgCache::Prefetched::MakeAll() {
    bool drawn = true;
    for (auto& band : bands) {
        Make(*band);
        drawn &= band->drawn;
    }
    return drawn;
}

void SvgCache::BeginPrefetchWave() {
    ++prefetchWave;
    // The scene before the one just built has drawn its first frames; a raster of it not taken
    // by now was for something it never showed at that size.
    for (auto entry = prefetched.begin(); entry != prefetched.end();) {
        if (entry->second.wave >= prefetchWave - 1) {
            ++entry;
            continue;
        }
        DestroyTiles(entry->second.uploaded);
        entry = prefetched.erase(entry);
    }
}

bool SvgCache::Ready(const std::string& path, PixelSize size) const {
    auto found = prefetched.find(PrefetchKey(path, size.width, size.height));
    return found == prefetched.end() || found->second.raster->AllMade();
}

size_t SvgCache::UploadMadeAhead(size_t maxTiles) {
    size_t made = 0;
    for (auto& [key, pending] : prefetched) {
        if (made == maxTiles) break;
        Prefetched& task = *pending.raster;
        if (!task.AllMade()) continue;
        bool drawn = std::all_of(task.bands.begin(), task.bands.end(),
                                 [](const auto& band) { return band->drawn; });
        size_t before = pending.uploaded.size();
        // A raster that failed, or whose texture cannot be made, is left to its drawing's warning.
        if (!drawn ||
            !UploadTiles(task.raster, task.Facts().opaque, pending.uploaded, maxTiles - made))
            continue;
        made += pending.uploaded.size() - before;
        // Every tile made: the pixels live in the textures now (no job touches a made band).
        if (pending.uploaded.size() == TileParts(task.width, task.height).size())
            std::vector<uint32_t>().swap(task.raster.argb);
    }
    return made;
}

SDL_Texture* SvgCache::TakePrefetched(const std::string& path, PixelSize size) {
    auto found = prefetched.find(PrefetchKey(path, size.width, size.height));
    if (found == prefetched.end()) return nullptr;
    std::shared_ptr<Prefetched> done = std::move(found->second.raster);
    std::vector<RasterTile> uploaded = std::move(found->second.uploaded);
    prefetched.erase(found);
    const bool drawn = done->MakeAll();
    if (auto& parsed = done->bands.front()->document; parsed && !documents.contains(path))
        documents.emplace(path, std::move(parsed));
    // A failed raster (or one made meanwhile) leaves the drawing to the usual path and its warning.
    if (!drawn || byKey.contains(PrefetchKey(path, size.width, size.height))) {
        DestroyTiles(uploaded);
        return nullptr;
    }
    ++rasterCount;
    return Store(path, done->raster, done->Facts(), std::move(uploaded));
}

}  // namespace velmora
