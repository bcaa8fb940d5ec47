#pragma once
// Plain values the renderer's draw items are made of. Pixels are y down, origin top-left.
#include <cstdint>
#include <vector>

namespace velmora {

// A rectangle in pixels of the current output (or of the reference canvas, where stated).
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelPoint {
    float x = 0;
    float y = 0;
};

// Colour or tint, each channel 0..1; a tint multiplies colour and alpha.
struct Rgba {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    bool operator==(const Rgba&) const = default;
};

// Eight bits per channel, rows top to bottom, bytes R, G, B, A; no padding between rows.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
};

// Which way a filled image grows and from which edge it starts.
enum class FillMethod { Horizontal, Vertical };
enum class FillOrigin { Left, Right, Top, Bottom };

// How a sprite's raster is sized. Exact: at the size it is drawn, so it is copied unscaled (a
// sprite whose size holds still). Stepped: at a step of sizes (size_steps.h), so a pulsing or
// growing sprite reuses a few rasters instead of making one a frame.
enum class RasterFit { Stepped, Exact };

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float sizePx = 40;
    Rgba color{0, 0, 0, 1};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // Breaks lines at the rectangle's width; otherwise one line per newline, overflowing sideways.
    bool wrap = false;
    bool operator==(const TextStyle&) const = default;
};

}  // namespace velmora
