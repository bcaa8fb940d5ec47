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

struct PngHeader {
    int width = 0;
    int height = 0;
    int channels = 0;   // bytes per pixel as stored
    std::string error;  // empty when the header is sound
};

inline constexpr int PNG_FAST_LEVEL = 1;
// The signature and the header chunk: what a file must start with.
inline constexpr size_t PNG_HEADER_BYTES = 33;

// Encodes the image; Rgb drops the alpha channel (photos are stored without it).
PngBytes EncodePng(const RgbaImage& image, PngChannels channels, int level = PNG_FAST_LEVEL);

// Reads the signature and the header from the first PNG_HEADER_BYTES of a file.
PngHeader ReadPngHeader(const uint8_t* bytes, size_t size);
// Decodes 8-bit grey, grey+alpha, RGB, RGBA or palette PNGs into RGBA; the error names the fault.
// Given a width and height smaller than the picture's, the result is scaled down to them (each
// pixel the average of those it covers), without a full-size copy of the picture.
PngImage DecodePng(const std::vector<uint8_t>& bytes, int width = 0, int height = 0);
// The file's signature, header and length are checked before it is read whole: a file far longer
// than its picture can need (a damaged or sparse file) is refused without reading it.
PngImage ReadPngFile(const std::string& path, int width = 0, int height = 0);
// The picture's size from the file's header alone.
PngHeader ReadPngFileHeader(const std::string& path);

}  // namespace velmora
