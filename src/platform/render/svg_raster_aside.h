#pragma once
// Rasterising a picture away from the main thread, by message: the browser build's Web Workers,
// each with its own resvg. The browser runs its background jobs on the main thread between
// frames, where one background raster (300 to 440 ms) would hold the game for many frames; a
// worker draws it instead and the raster comes back a frame or more later, between frames. The
// desktop's background jobs already run on threads, so there it declines and the job draws.
#include <functional>
#include <string>

#include "platform/render/svg_document.h"

namespace velmora {

// Starts drawing the file stretched to width x height elsewhere and returns true; done is then
// called once, later, on the main thread between frames, with the raster (empty when it could
// not be drawn). Returns false without calling done where there is nowhere else to draw (or the
// file cannot be read): the caller draws it itself.
bool RasteriseAside(const std::string& file, int width, int height,
                    std::function<void(SvgRaster)> done);

}  // namespace velmora
