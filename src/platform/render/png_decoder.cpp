/*
 * Turns PNG bytes into RGBA pixels in stages: the chunks are checked and their compressed data
 * joined, libdeflate inflates it into a buffer sized from the header, the row filters are undone
 * in place, and the rows are converted, averaged when a smaller size is asked for. Chunks carries
 * the header and palette from one stage to the next. Later stages index by the header without
 * checking it again, so the order matters. Errors travel as text, an empty string meaning success,
 * and the first one ends the decoding with an empty image.
 */
#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/render/png_codec.h"

namespace velmora {
namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t MAX_SIDE = 16384;
// At four bytes each, this many pixels make an RGBA result of 128 MiB, the largest a header can
// ask for.
constexpr uint64_t MAX_PIXELS = uint64_t(1) << 25;

// PNG stores numbers with the high byte first; building them by shifts gives the same value on any
// machine. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not
// fit an int.
uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t colourType = 0;
    int channels = 0;
};

struct Chunks {
    Header header;
    std::vector<uint8_t> palette;  // RGBA per entry
    std::vector<uint8_t> data;     // all IDAT chunks joined
};

// Checks the 13 bytes of IHDR and fills h. On an error h may already be partly filled, so callers
// use it only after an empty return.
std::string ReadHeader(const uint8_t* p, uint32_t length, Header& h) {
    if (length != 13) return "IHDR has length " + std::to_string(length) + ", expected 13";
    h.width = GetU32(p);
    h.height = GetU32(p + 4);
    h.colourType = p[9];
    // Bytes per pixel by colour type; 0 marks the numbers PNG leaves undefined. Type 3 has one
    // byte, an index into the palette.
    static const int CHANNELS[7] = {1, 0, 3, 1, 2, 0, 4};
    if (h.width == 0 || h.height == 0 || h.width > MAX_SIDE || h.height > MAX_SIDE ||
        uint64_t(h.width) * h.height > MAX_PIXELS) {
        return "unsupported size " + std::to_string(h.width) + "x" + std::to_string(h.height);
    }
    if (p[8] != 8) return "bit depth " + std::to_string(p[8]) + " is not supported (only 8)";
    // The range test comes first so that the table is not read past its end.
    if (h.colourType > 6 || CHANNELS[h.colourType] == 0) {
        return "unknown colour type " + std::to_string(h.colourType);
    }
    if (p[10] != 0 || p[11] != 0) return "unknown compression or filter method";
    if (p[12] != 0) return "interlaced pictures are not supported";
    h.channels = CHANNELS[h.colourType];
    return "";
}

std::string ReadPalette(const uint8_t* p, uint32_t length, std::vector<uint8_t>& palette) {
    if (length % 3 != 0 || length > 256 * 3) return "PLTE has a bad length";
    palette.clear();
    // Entries start opaque; a later tRNS chunk may lower their alpha.
    for (uint32_t i = 0; i < length; i += 3)
        palette.insert(palette.end(), {p[i], p[i + 1], p[i + 2], 255});
    return "";
}

std::string ReadChunks(const std::vector<uint8_t>& bytes, Chunks& chunks) {
    if (bytes.size() < 8 || !std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 8, bytes.begin())) {
        return "not a PNG file (bad signature)";
    }
    size_t at = 8;
    bool seenHeader = false;
    while (true) {
        // A chunk has 12 bytes besides its data: length, type and checksum. The subtraction cannot
        // wrap, since at starts at 8 in a file of at least 8 bytes and moves only past chunks that
        // fit.
        if (bytes.size() - at < 12) return "the file ends inside a chunk (truncated?)";
        uint32_t length = GetU32(&bytes[at]);
        // Compared with what is left rather than added to at, so a huge length cannot overflow.
        // With 24 bytes left, a length of 12 is the largest accepted.
        if (length > bytes.size() - at - 12) return "a chunk runs past the end of the file";
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = type + 4;
        std::string name(reinterpret_cast<const char*>(type), 4);
        // The checksum covers the type and the data but not the length, hence length + 4 from the
        // type on.
        if (libdeflate_crc32(0, type, length + 4) != GetU32(data + length)) {
            return "chunk " + name + " at byte " + std::to_string(at) + " fails its checksum";
        }
        at += size_t(length) + 12;
        if (!seenHeader && name != "IHDR") return "the first chunk is " + name + ", not IHDR";
        std::string error;
        if (name == "IHDR") {
            error = ReadHeader(data, length, chunks.header);
            seenHeader = true;
        } else if (name == "PLTE") {
            error = ReadPalette(data, length, chunks.palette);
        } else if (name == "tRNS" && chunks.header.colourType == 3) {
            // tRNS may list fewer entries than the palette, and the rest stay opaque; surplus ones
            // are ignored. Before PLTE the palette is empty and nothing is set.
            for (uint32_t i = 0; i < length && i * 4 + 3 < chunks.palette.size(); ++i) {
                chunks.palette[i * 4 + 3] = data[i];
            }
        } else if (name == "IDAT") {
            // One compressed stream may be split across IDAT chunks at any byte, so the pieces are
            // joined before inflating.
            chunks.data.insert(chunks.data.end(), data, data + length);
        } else if (name == "IEND") {
            // The only successful way out: a file without IEND runs into one of the length errors
            // above. Bytes after IEND are not looked at.
            return "";
        }
        if (!error.empty()) return error;
    }
}

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c, ties going to
// a, then b. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is
// 20.
uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// cur[i] += up[i] for every byte, eight bytes at a time: the carry out of each byte's low seven
// bits is kept in the byte and its top bit is the sum's, so no byte spills into the next.
void AddRowAbove(uint8_t* __restrict cur, const uint8_t* __restrict up, size_t n) {
    constexpr uint64_t LOW7 = 0x7f7f7f7f7f7f7f7full, HIGH = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        // Rows begin one byte after their filter byte and may be unaligned, so the words are
        // copied rather than read through a cast pointer.
        std::memcpy(&a, cur + i, 8);
        std::memcpy(&b, up + i, 8);
        // For bytes 0xff and 0x01 the low parts add to 0x80, and the differing top bits flip that
        // to 0x00: the sum wraps as a single byte should.
        uint64_t sum = ((a & LOW7) + (b & LOW7)) ^ ((a ^ b) & HIGH);
        std::memcpy(cur + i, &sum, 8);
    }
    for (; i < n; ++i) cur[i] = uint8_t(cur[i] + up[i]);
}

// Undoes one row's filter in place; up is the row above, already undone (null for the first).
// The rows never overlap, which lets the compiler vectorise the common UP filter.
void UnfilterRow(uint8_t filter, uint8_t* __restrict cur, const uint8_t* __restrict up, size_t n,
                 size_t bpp) {
    switch (filter) {
        case 1:
            // The first pixel has no left neighbour and stays as it is. The loop must run left to
            // right, because each byte adds one already restored.
            for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(cur[i] + cur[i - bpp]);
            break;
        case 2:
            // Above the first row PNG assumes zeros, so there is nothing to add.
            if (up) AddRowAbove(cur, up, n);
            break;
        case 3:
            for (size_t i = 0; i < n; ++i) {
                int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0;
                // The sum is halved as an int, so 200 and 100 give 150 instead of wrapping at 256
                // first.
                cur[i] = uint8_t(cur[i] + (a + b) / 2);
            }
            break;
        case 4:
            for (size_t i = 0; i < n; ++i) {
                int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0;
                int c = up && i >= bpp ? up[i - bpp] : 0;
                cur[i] = uint8_t(cur[i] + Paeth(a, b, c));
            }
            break;
        // Filter 0 stores the bytes unchanged; numbers above 4 were refused by Unfilter.
        default:
            break;
    }
}

// Undoes the per-row filters in place; raw holds rows of one filter byte and rowBytes bytes.
std::string Unfilter(std::vector<uint8_t>& raw, size_t rowBytes, uint32_t rows, int bpp) {
    // Top to bottom, since a row's filter may need the finished row above it.
    for (uint32_t y = 0; y < rows; ++y) {
        uint8_t* row = &raw[y * (rowBytes + 1)];
        if (row[0] > 4) {
            return "row " + std::to_string(y) + " has unknown filter " + std::to_string(row[0]);
        }
        // Steps back one whole row from the first pixel byte, landing on the pixel bytes of the
        // row above and not on its filter byte.
        const uint8_t* up = y > 0 ? row + 1 - (rowBytes + 1) : nullptr;
        UnfilterRow(row[0], row + 1, up, rowBytes, size_t(bpp));
    }
    return "";
}

// One row of the picture as RGBA; false when a palette index is out of range.
bool RowToRgba(const Chunks& chunks, const uint8_t* p, uint8_t* dst) {
    const Header& h = chunks.header;
    if (h.colourType == 2) {
        // Photos: the common case gets a loop of its own.
        for (uint32_t x = 0; x < h.width; ++x, p += 3, dst += 4)
            dst[0] = p[0], dst[1] = p[1], dst[2] = p[2], dst[3] = 255;
        return true;
    }
    for (uint32_t x = 0; x < h.width; ++x, p += h.channels, dst += 4) {
        switch (h.colourType) {
            case 0:
                dst[0] = dst[1] = dst[2] = p[0];
                dst[3] = 255;
                break;
            case 3:
                // With 16 entries the palette has 64 bytes: index 15 starts at 60 and passes,
                // index 16 starts at 64 and is refused.
                if (size_t(p[0]) * 4 >= chunks.palette.size()) return false;
                std::copy_n(&chunks.palette[p[0] * 4], 4, dst);
                break;
            case 4:
                dst[0] = dst[1] = dst[2] = p[0];
                dst[3] = p[1];
                break;
            // Only type 6, already RGBA, is left here.
            default:
                std::copy_n(p, 4, dst);
                break;
        }
    }
    return true;
}

// The unfiltered rows as RGBA at width x height (at most the picture's own size): each output
// pixel is the average of the source pixels it covers, so a thumbnail needs no full-size copy.
std::string ToRgba(const Chunks& chunks, const std::vector<uint8_t>& raw, int width, int height,
                   RgbaImage& out) {
    const Header& h = chunks.header;
    if (h.colourType == 3 && chunks.palette.empty()) return "a palette picture without PLTE";
    const size_t rowBytes = size_t(h.width) * h.channels;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height * 4);
    const bool fullSize = uint32_t(width) == h.width && uint32_t(height) == h.height;
    std::vector<uint8_t> row(fullSize ? 0 : size_t(h.width) * 4);
    std::vector<uint32_t> sums(fullSize ? 0 : size_t(width) * 4);
    std::vector<uint32_t> columnOf(h.width), columnWidth(size_t(width), 0);
    for (uint32_t x = 0; x < h.width; ++x) {
        // Assigns each source column to one output column. From 10 columns to 4, the output
        // columns receive 3, 2, 3 and 2 of them, which is why the widths are counted.
        columnOf[x] = uint32_t(uint64_t(x) * width / h.width);
        ++columnWidth[columnOf[x]];
    }
    uint32_t y = 0;
    for (int outY = 0; outY < height; ++outY) {
        uint8_t* dst = &out.pixels[size_t(outY) * width * 4];
        // The end of the source rows for this output row. From 10 rows to 4 the ends are 2, 5, 7
        // and 10, so no row is skipped or used twice; at full size it is y + 1.
        const uint32_t endY = uint32_t(uint64_t(outY + 1) * h.height / height);
        if (fullSize) {
            if (!RowToRgba(chunks, &raw[y * (rowBytes + 1) + 1], dst))
                return "a palette index is out of range";
            y = endY;
            continue;
        }
        std::fill(sums.begin(), sums.end(), 0);
        const uint32_t firstY = y;
        for (; y < endY; ++y) {
            const uint8_t* p = &raw[y * (rowBytes + 1) + 1];
            if (h.colourType == 2) {
                // Photos: straight from the RGB rows.
                for (uint32_t x = 0; x < h.width; ++x, p += 3) {
                    uint32_t* sum = &sums[columnOf[x] * 4];
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], sum[3] += 255;
                }
                continue;
            }
            if (!RowToRgba(chunks, p, row.data())) return "a palette index is out of range";
            for (uint32_t x = 0; x < h.width; ++x)
                for (int c = 0; c < 4; ++c) sums[columnOf[x] * 4 + c] += row[x * 4 + c];
        }
        for (int outX = 0; outX < width; ++outX) {
            // Source pixels under this output pixel. Adding half of it before dividing rounds to
            // the nearest value: a sum of 7 over 4 pixels gives 2, not 1.
            const uint32_t count = std::max(1u, columnWidth[size_t(outX)] * (endY - firstY));
            for (int c = 0; c < 4; ++c)
                dst[outX * 4 + c] = uint8_t((sums[size_t(outX) * 4 + c] + count / 2) / count);
        }
    }
    return "";
}

}  // namespace

PngHeader ReadPngHeader(const uint8_t* bytes, size_t size) {
    PngHeader result;
    if (size < 8 || !std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 8, bytes)) {
        result.error = "not a PNG file (bad signature)";
        return result;
    }
    if (size < PNG_HEADER_BYTES || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        result.error = "the file ends before its header (truncated?)";
        return result;
    }
    Header header;
    // The data starts at 16, after the signature (8), length (4) and type (4), and its checksum is
    // at 29. ReadHeader refuses lengths other than 13, so the 17 bytes checked next are exactly
    // type and data.
    result.error = ReadHeader(bytes + 16, GetU32(bytes + 8), header);
    if (result.error.empty() && libdeflate_crc32(0, bytes + 12, 17) != GetU32(bytes + 29))
        result.error = "chunk IHDR fails its checksum";
    // The size is copied only from a sound header; after an error it stays 0.
    if (result.error.empty()) {
        result.width = int(header.width);
        result.height = int(header.height);
        result.channels = header.channels;
    }
    return result;
}

PngImage DecodePng(const std::vector<uint8_t>& bytes, int width, int height) {
    Chunks chunks;
    if (std::string error = ReadChunks(bytes, chunks); !error.empty()) return {{}, error};
    const Header& h = chunks.header;
    size_t rowBytes = size_t(h.width) * h.channels;
    // Each row is preceded by its filter byte, hence rowBytes + 1.
    std::vector<uint8_t> raw(size_t(h.height) * (rowBytes + 1));
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return {{}, "cannot start the decompressor"};
    // Passing null for the resulting size makes libdeflate demand exactly raw.size() bytes, so
    // data that is too short fails as well as data that is too long.
    if (libdeflate_zlib_decompress(inflater.get(), chunks.data.data(), chunks.data.size(),
                                   raw.data(), raw.size(), nullptr) != LIBDEFLATE_SUCCESS) {
        return {{}, "the picture data is damaged or does not match the declared size"};
    }
    chunks.data = {};
    if (std::string error = Unfilter(raw, rowBytes, h.height, h.channels); !error.empty()) {
        return {{}, error};
    }
    const bool smaller =
        width > 0 && height > 0 && (uint32_t(width) < h.width || uint32_t(height) < h.height);
    // Each side is limited on its own and never enlarged: a 400x300 picture asked for at 200x600
    // comes out 200x300.
    const int outW = smaller ? std::min(width, int(h.width)) : int(h.width);
    const int outH = smaller ? std::min(height, int(h.height)) : int(h.height);
    PngImage result;
    result.error = ToRgba(chunks, raw, outW, outH, result.image);
    // A bad palette index may be found after some rows are written, so the partial picture is
    // dropped.
    if (!result.error.empty()) result.image = {};
    return result;
}

}  // namespace velmora
