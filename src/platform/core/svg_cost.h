#pragma once
// What an SVG costs to draw, counted from its text before any rasteriser sees it: the elements
// it draws once every <use> is followed. Nested <use> fans out (four uses of four uses of ...
// fifteen deep is a billion shapes), which would hold a rasteriser for many minutes.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The most elements a picture may draw, <use> copies included; the shipped art draws a few
// hundred at most.
inline constexpr std::uint64_t MAX_SVG_ELEMENTS = 100000;

// Empty when the picture draws at most MAX_SVG_ELEMENTS; else what is wrong, in words.
std::string CheckSvgCost(std::string_view text);

}  // namespace velmora
