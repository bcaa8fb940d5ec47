#pragma once
// Small sprites drawn at a size their raster is not (particles, pulsing hints), for the software
// backend: each raster is scaled once to the drawn size and then copied one to one. SDL's
// software renderer otherwise scales through a temporary surface at every draw, and a scaled
// copy cut by a clip rectangle is resampled from the part left, so it could not be redrawn in
// part. A fading sprite's copy carries its alpha, in FADE_LEVELS steps: SDL blends a plain copy
// about three times faster than one it must also modulate, and a stepped alpha lets particles of
// one size at one step of their fade share a copy, within a frame and across frames. Copies are
// kept least recently used first out, within a budget.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace velmora {

class ScaledCopies {
  public:
    // Drawn sizes up to this many pixels get a copy (a sprite animating its size at 4K, a
    // hint pulsing, particles); larger ones are scaled at each draw.
    static constexpr int64_t MAX_PIXELS = 2048 * 2048;
    // Faded copies are made for small sprites only: a large one fading would make a copy a frame.
    static constexpr int64_t MAX_FADED_PIXELS = 160 * 160;
    static constexpr size_t BUDGET_BYTES = size_t(64) << 20;
    // Steps of a faded copy's alpha (1 is opaque), fine enough that a fade shows no steps.
    static constexpr int FADE_LEVELS = 16;

    // The step of alpha (0 to 1) a faded copy is made at: the nearest one, but never none at all
    // for a sprite that still shows.
    static int FadeLevel(float alpha);

    // The renderer must outlive the copies.
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The raster of path scaled to width x height (transparent where the raster is), made from
    // source when there is none yet; null when it cannot be made or the size is too large.
    SDL_Texture* Get(const std::string& path, SDL_Texture* source, int width, int height);
    // The same copy with its alpha multiplied by fadeLevel / FADE_LEVELS (the raster itself
    // stands for the copy when it has the drawn size); null as for Get, or when the drawn size
    // passes MAX_FADED_PIXELS.
    SDL_Texture* GetFaded(const std::string& path, SDL_Texture* source, int width, int height,
                          int fadeLevel);

  private:
    struct Copy {
        std::string key;
        SDL_Texture* texture;
        size_t bytes;
    };
    SDL_Texture* Find(const std::string& key);
    void Keep(const std::string& key, SDL_Texture* texture, int width, int height);
    // source drawn onto a new transparent texture of width x height, its alpha times alpha.
    SDL_Texture* Make(SDL_Texture* source, int width, int height, Uint8 alpha);

    SDL_Renderer* renderer;
    std::list<Copy> copies;  // most recently used first
    std::unordered_map<std::string, std::list<Copy>::iterator> byKey;
    size_t bytes = 0;
};

}  // namespace velmora
