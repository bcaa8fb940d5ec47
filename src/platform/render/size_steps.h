#pragma once
// Sizes at which art is rasterised. A drawn size is rounded up to the next step so that a sprite
// whose size changes a little every frame (a pulsing hint, a scale animation) reuses one raster.
// Steps are eight per octave: from 2^k to 2^(k+1) pixels the step is 2^k / 8, never below 16 px,
// so a raster is at most 12.5 % larger than what is drawn (16 px at the small end).
namespace velmora {

inline constexpr int MIN_RASTER_STEP = 16;
inline constexpr int MAX_RASTER_SIZE = 4096;
// A raster at its drawn size (RasterFit::Exact) may be larger than one texture: it is kept as a
// grid of tiles (svg_cache.h), so a 4K screen's backgrounds (5184x2880 with their bleed) are
// copied one to one, not scaled. Past this many pixels (64 MB) it is a stepped raster instead,
// capped at MAX_RASTER_SIZE a side and scaled as it is drawn.
inline constexpr int MAX_EXACT_RASTER_SIZE = 4 * MAX_RASTER_SIZE;
inline constexpr long long MAX_EXACT_RASTER_PIXELS = 1LL * MAX_RASTER_SIZE * MAX_RASTER_SIZE;

// Whether a raster at exactly that size may be made (it is then drawn one to one).
inline bool ExactRasterFits(int width, int height) {
    return 1LL * width * height <= MAX_EXACT_RASTER_PIXELS;
}

// The raster size for a drawn size in pixels: at least 1, at most MAX_RASTER_SIZE.
int SteppedRasterSize(float drawnPx);

}  // namespace velmora
