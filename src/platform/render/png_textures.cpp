/*
 * Turns PNG files into SDL textures and keeps them in a list ordered by use, bounded by a byte
 * budget. Texture() and Preload() build a request keyed by path and decoded size; one that is
 * neither stored nor on its way goes to Decode, which reads and stores the picture on the spot or
 * queues it for the jobs. A job touches no member of the class, just the shared inbox. Textures
 * are made on the thread that calls Texture() or Preload(), so a finished decode shows up at the
 * next such call.
 */
#include "platform/render/png_textures.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/size_steps.h"

namespace velmora {
namespace {

constexpr const char* FILE_SCHEME = "file://";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Decodes in a single pass: "a%20b" gives "a b", and "%2541" gives "%41", not "A". A percent sign
// without two hex digits after it is copied as it stands.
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

// Where the jobs leave what they decoded; shared with them, so it outlives a renderer that goes
// while a decode is still running.
struct PngTextures::Inbox {
    // Guards done, which jobs append to while Collect empties it.
    std::mutex mutex;
    std::vector<std::pair<Request, PngImage>> done;
};

bool PngTextures::IsPngPath(const std::string& path) {
    // A "file://" address is a photo from the camera folder, whatever its name ends in: a file
    // there that is no PNG (notes.txt) is a broken photo, not art.
    if (path.starts_with(FILE_SCHEME)) return true;
    // A shorter path would make size() - 4 wrap around, and substr would throw.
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

PngTextures::PngTextures(SDL_Renderer* r, std::string root, BackgroundJobs* j, size_t budget)
    : renderer(r),
      contentRoot(std::move(root)),
      jobs(j),
      budgetBytes(budget),
      inbox(std::make_shared<Inbox>()) {}

PngTextures::~PngTextures() {
    for (auto& entry : entries) SDL_DestroyTexture(entry.texture);
}

// Both outcomes are remembered, so a path's header is read once, however often it is drawn.
std::optional<PixelSize> PngTextures::Size(const std::string& path) {
    if (auto known = sizes.find(path); known != sizes.end()) return known->second;
    if (Failed(path)) return std::nullopt;
    PngHeader header = ReadPngFileHeader(FileOf(path, contentRoot));
    if (!header.error.empty()) {
        Fail(path, header.error);
        return std::nullopt;
    }
    return sizes[path] = PixelSize{header.width, header.height};
}

std::optional<PngTextures::Request> PngTextures::RequestFor(const std::string& path, float w,
                                                            float h) {
    std::optional<PixelSize> own = Size(path);
    if (!own) return std::nullopt;
    // Draw sizes within one step share a key. A 200x100 picture drawn at 900x450 is decoded at
    // 200x100.
    const int width = std::min(own->width, SteppedRasterSize(w));
    const int height = std::min(own->height, SteppedRasterSize(h));
    std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height);
    return Request{std::move(key), path, FileOf(path, contentRoot), width, height};
}

SDL_Texture* PngTextures::Texture(const std::string& path, float w, float h) {
    if (running > 0) Collect();
    std::optional<Request> request = RequestFor(path, w, h);
    if (!request) return nullptr;
    if (auto found = byKey.find(request->key); found != byKey.end()) {
        // Moving the node within the list keeps the iterator in byKey valid.
        entries.splice(entries.begin(), entries, found->second);
        return found->second->texture;
    }
    // Size() still answers from memory when the header was good but the pixels were not, so
    // failure is checked here too.
    if (Failed(path) || pending.count(request->key)) return nullptr;
    const std::string key = request->key;
    Decode(std::move(*request));
    // Without jobs, Store has just put the picture at the front; with jobs the key is not there
    // yet.
    return byKey.count(key) ? entries.front().texture : nullptr;
}

void PngTextures::Preload(const std::string& path, float w, float h) {
    if (running > 0) Collect();
    std::optional<Request> request = RequestFor(path, w, h);
    if (!request || byKey.count(request->key) || pending.count(request->key) || Failed(path))
        return;
    Decode(std::move(*request));
}

void PngTextures::Decode(Request request) {
    if (!jobs) {
        PngImage png = ReadPngFile(request.file, request.width, request.height);
        Store(request, std::move(png));
        return;
    }
    // Covers queued and running decodes alike, so the same key is not asked for twice.
    pending.insert(request.key);
    queued.push_back(std::move(request));
    StartQueued();
}

void PngTextures::StartQueued() {
    while (running < MAX_DECODES_AT_ONCE && !queued.empty()) {
        ++running;
        // The job holds the inbox and its own request, not this object, so it may finish after the
        // object is gone.
        jobs->Post([inbox = inbox, request = std::move(queued.front())] {
            PngImage png = ReadPngFile(request.file, request.width, request.height);
            std::lock_guard lock(inbox->mutex);
            inbox->done.emplace_back(request, std::move(png));
        });
        queued.pop_front();
    }
}

void PngTextures::Collect() {
    std::vector<std::pair<Request, PngImage>> done;
    {
        std::lock_guard lock(inbox->mutex);
        // Swapping keeps the lock short; textures are made after it is released.
        done.swap(inbox->done);
    }
    for (auto& [request, png] : done) {
        // A finished decode keeps its place among the running ones until it is collected here,
        // which is why StartQueued follows the loop.
        --running;
        pending.erase(request.key);
        Store(request, std::move(png));
    }
    StartQueued();
}

void PngTextures::Store(const Request& request, PngImage png) {
    if (!png.error.empty()) {
        Fail(request.path, png.error);
        return;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          png.image.width, png.image.height);
    if (!texture) {
        Fail(request.path, request.path + ": cannot make a texture: " + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(texture, nullptr, png.image.pixels.data(), png.image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entries.push_front({request.key, texture, png.image.pixels.size()});
    byKey[request.key] = entries.begin();
    bytes += png.image.pixels.size();
    EvictBeyondBudget();
}

void PngTextures::Fail(const std::string& path, const std::string& error) {
    if (!failed.insert(path).second) return;
    Log::Warning("render", error);
}

void PngTextures::EvictBeyondBudget() {
    // The newest entry stays even when it alone exceeds the budget, since Texture() is about to
    // return it: at 4000x3000 it takes 48,000,000 bytes, above the default 33,554,432.
    while (bytes > budgetBytes && entries.size() > 1) {
        Entry& oldest = entries.back();
        SDL_DestroyTexture(oldest.texture);
        bytes -= oldest.bytes;
        byKey.erase(oldest.key);
        entries.pop_back();
    }
}

}  // namespace velmora
