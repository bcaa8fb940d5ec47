#pragma once
// PNG files for photos, screenshots and tests: 8 bits per channel, no interlacing. The encoder
// uses the UP filter and fast deflate (level 1), which keeps a 1920x1080 frame in tens of
// milliseconds at a size close to what slower settings give; docs/render.md has the numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_types.h"

namespace velmora {

enum class PngChannels { Rgb, Rgba };

struct PngBytes {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when bytes holds a PNG file
};

struct PngImage {
    RgbaImage image;
    std::string error;  // empty when image holds the picture
};

inline constexpr int PNG_FAST_LEVEL = 1;

// Encodes the image; Rgb drops the alpha channel (photos are stored without it).
PngBytes EncodePng(const RgbaImage& image, PngChannels channels, int level = PNG_FAST_LEVEL);

// Decodes 8-bit grey, grey+alpha, RGB, RGBA or palette PNGs into RGBA; the error names the fault.
PngImage DecodePng(const std::vector<uint8_t>& bytes);
PngImage ReadPngFile(const std::string& path);

}  // namespace velmora
