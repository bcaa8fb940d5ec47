// Browser form: two Web Workers (web/svg_worker.js), made on first use, each with its own
// resvg. A picture goes to the one with fewer waiting; its straight 0xAARRGGBB words come back
// as a transferred buffer, in a message the page handles between frames, and are copied into the
// raster waiting here. Where workers cannot be had (the unit tests under node) or have failed,
// RasteriseAside declines and the job draws on the main thread as before. No shared memory is
// needed, so the page still runs on any static host.
#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/render/svg_raster_aside.h"

namespace velmora {
namespace {

struct Waiting {
    SvgRaster raster;
    std::function<void(SvgRaster)> done;
};

std::unordered_map<int, Waiting>& WaitingRasters() {
    static std::unordered_map<int, Waiting> waiting;
    return waiting;
}

// 1 when the picture went to a worker; 0 where there is none to take it. A worker that fails to
// start answers its pictures as not drawn and leaves the pool; an empty pool takes no more.
// Kept from the formatter, which would split JavaScript's === and =>.
// clang-format off
EM_JS(int, velmora_svg_aside_post, (int id, const char* text, int length, int width, int height), {
    if (Module.velmoraSvgWorkers === undefined) {
        Module.velmoraSvgWorkers = [];
        const answer = (m) => {
            if (m.argb) {
                const at = Module._velmora_svg_aside_pixels(m.id, m.width, m.height);
                if (at) HEAPU32.set(new Uint32Array(m.argb), at >> 2);
            } else {
                console.warn('velmora: the SVG worker could not draw a picture: ' + m.error);
            }
            Module._velmora_svg_aside_done(m.id, m.argb ? 1 : 0);
        };
        try {
            for (let i = 0; i < 2 && typeof Worker === 'function' && typeof window === 'object'; i++) {
                const worker = { thread : new Worker('svg_worker.js'), waiting : new Set() };
                if (Module.resvgModule) worker.thread.postMessage({ resvgModule : Module.resvgModule });
                worker.thread.onmessage = (e) => {
                    worker.waiting.delete(e.data.id);
                    answer(e.data);
                };
                worker.thread.onerror = (e) => {
                    console.warn('velmora: an SVG worker stopped: ' + (e.message || 'it did not load'));
                    Module.velmoraSvgWorkers = Module.velmoraSvgWorkers.filter((w) => w !== worker);
                    worker.thread.terminate();
                    for (const id of worker.waiting) answer({ id : id, error : 'its worker stopped' });
                    worker.waiting.clear();
                };
                Module.velmoraSvgWorkers.push(worker);
            }
        } catch (e) {
            console.warn('velmora: no SVG workers: ' + e);
            Module.velmoraSvgWorkers = [];
        }
    }
    const pool = Module.velmoraSvgWorkers;
    if (pool.length === 0) return 0;
    const worker = pool.reduce((a, b) => (b.waiting.size < a.waiting.size ? b : a));
    worker.waiting.add(id);
    worker.thread.postMessage({ id : id, text : UTF8ToString(text, length), width : width, height : height });
    return 1;
});
// clang-format on

}  // namespace

bool RasteriseAside(const std::string& file, int width, int height,
                    std::function<void(SvgRaster)> done) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    static int nextId = 0;
    const int id = ++nextId;
    WaitingRasters().emplace(id, Waiting{{}, std::move(done)});
    if (velmora_svg_aside_post(id, svg.data(), int(svg.size()), width, height)) return true;
    WaitingRasters().erase(id);
    return false;
}

}  // namespace velmora

// The raster's pixels, for the page to copy a worker's answer into.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t* velmora_svg_aside_pixels(int id, int width, int height) {
    auto found = velmora::WaitingRasters().find(id);
    if (found == velmora::WaitingRasters().end()) return nullptr;
    velmora::SvgRaster& raster = found->second.raster;
    raster.width = width;
    raster.height = height;
    raster.argb.assign(size_t(width) * height, 0);
    return raster.argb.data();
}

// A worker's answer has come: the raster (empty when it was not drawn) goes to whoever asked.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_svg_aside_done(int id, int drawn) {
    auto found = velmora::WaitingRasters().find(id);
    if (found == velmora::WaitingRasters().end()) return;
    velmora::Waiting answered = std::move(found->second);
    velmora::WaitingRasters().erase(found);
    answered.done(drawn ? std::move(answered.raster) : velmora::SvgRaster{});
}
