#pragma once
// Warnings about the content's SVG art that cost drawing time without being faults: `opacity`
// on a single shape makes librsvg draw that shape through a layer of its own, where
// `fill-opacity` and `stroke-opacity` give the same picture directly (docs/art.md).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/fault.h"

namespace velmora {

// One warning per shape (path, circle, ellipse, rect, polygon, polyline, line) that carries
// `opacity`, with its file and line; every .svg file below contentDir/art, in name order.
std::vector<Fault> CheckArt(const std::filesystem::path& contentDir);
// The same for one file's text, reported as file.
std::vector<Fault> CheckArtText(const std::string& text, const std::string& file);

}  // namespace velmora
