/*
 * Encodes an RGBA image as a PNG file in memory. EncodePng checks the image, has FilterRows turn
 * it into filtered rows of three or four bytes per pixel, compresses these in one go and wraps the
 * result in three chunks: IHDR, IDAT and IEND. Failures come back as an error text with no bytes.
 */
#include <libdeflate.h>

#include <cstring>
#include <memory>

#include "platform/render/png_codec.h"

namespace velmora {
namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t FILTER_UP = 2;
constexpr uint8_t COLOUR_RGB = 2;
constexpr uint8_t COLOUR_RGBA = 6;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t be[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), be, be + 4);
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutU32(out, uint32_t(size));
    // An index, not a pointer, because the inserts may move the buffer. The checksum starts here,
    // at the type, and leaves out the length.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutU32(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

// Each row starts with the UP filter byte and holds its difference to the row above.
std::vector<uint8_t> FilterRows(const RgbaImage& image, int bytesPerPixel) {
    size_t rowBytes = size_t(image.width) * bytesPerPixel;
    std::vector<uint8_t> rows(size_t(image.height) * (rowBytes + 1));
    // The row above the first counts as zeros, so the first row is stored as it is.
    std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes);
    const uint8_t* src = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        if (bytesPerPixel == 4) {
            std::memcpy(current.data(), src, rowBytes);
        } else {
            // For RGB the fourth byte of each pixel, its alpha, is left out.
            for (int x = 0; x < image.width; ++x) std::memcpy(&current[x * 3], src + x * 4, 3);
        }
        src += size_t(image.width) * 4;
        uint8_t* out = rows.data() + size_t(y) * (rowBytes + 1);
        out[0] = FILTER_UP;
        // Differences wrap modulo 256: 10 below 250 is stored as 16, and a decoder's 250 + 16
        // wraps back to 10.
        for (size_t i = 0; i < rowBytes; ++i) out[i + 1] = uint8_t(current[i] - previous[i]);
        // Makes this row the next one's previous without a copy; the old contents left in current
        // are fully overwritten.
        previous.swap(current);
    }
    return rows;
}

}  // namespace

PngBytes EncodePng(const RgbaImage& image, PngChannels channels, int level) {
    // FilterRows trusts the dimensions when it reads the pixels, so a mismatch must stop here.
    // Empty() goes first and rules out negative sides before the cast.
    if (image.Empty() || image.pixels.size() != size_t(image.width) * image.height * 4) {
        return {{}, "the image has no pixels or its size does not match its pixel data"};
    }
    int bytesPerPixel = channels == PngChannels::Rgba ? 4 : 3;
    std::vector<uint8_t> rows = FilterRows(image, bytesPerPixel);

    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    if (!compressor) return {{}, "cannot start the compressor at level " + std::to_string(level)};
    std::vector<uint8_t> deflated(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    size_t deflatedSize = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(),
                                                   deflated.data(), deflated.size());
    if (deflatedSize == 0) return {{}, "the compressed picture did not fit its buffer"};

    PngBytes png;
    // The signature, three chunk frames of 12 bytes and the 13 header bytes add up to 57, so 64
    // spare bytes avoid a reallocation.
    png.bytes.reserve(deflatedSize + 64);
    png.bytes.assign(PNG_SIGNATURE, PNG_SIGNATURE + 8);
    uint8_t header[13];
    const uint32_t size[2] = {uint32_t(image.width), uint32_t(image.height)};
    for (int i = 0; i < 2; ++i) {
        for (int b = 0; b < 4; ++b) header[i * 4 + b] = uint8_t(size[i] >> (24 - 8 * b));
    }
    header[8] = 8;  // bits per channel
    header[9] = bytesPerPixel == 4 ? COLOUR_RGBA : COLOUR_RGB;
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    PutChunk(png.bytes, "IHDR", header, sizeof header);
    PutChunk(png.bytes, "IDAT", deflated.data(), deflatedSize);
    PutChunk(png.bytes, "IEND", nullptr, 0);
    return png;
}

}  // namespace velmora
