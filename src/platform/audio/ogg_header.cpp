/*
 * Works out an Ogg clip's channels, rate and length from two pages. The first page must carry the
 * identification header of Vorbis or Opus; its serial number then picks the last usable page of
 * the same stream, whose granule position gives the length. ReadPage checks the bounds and
 * checksum of both.
 */
#include <array>
#include <cstring>

#include "platform/audio/byte_reader.h"
#include "platform/audio/clip_header.h"

namespace velmora {
namespace {

constexpr size_t PAGE_HEADER_BYTES = 27;
constexpr uint8_t FIRST_PAGE_FLAG = 0x02;
// Ogg marks a page on which no packet ends with a granule position of all ones.
constexpr uint64_t NO_GRANULE = ~uint64_t(0);
constexpr int OPUS_SAMPLE_RATE = 48000;

struct OggPage {
    uint8_t flags = 0;
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t bodyOffset = 0;
    size_t bodySize = 0;
};

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc << 1) ^ ((crc & 0x80000000u) ? 0x04C11DB7u : 0);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CRC_TABLE = MakeCrcTable();

// The page checksum, computed with the checksum field itself taken as zero.
uint32_t PageCrc(std::span<const uint8_t> page) {
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ CRC_TABLE[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Reads the page at offset; false unless it is whole and its checksum holds.
bool ReadPage(std::span<const uint8_t> bytes, size_t offset, OggPage& page) {
    if (!Fits(bytes, offset, PAGE_HEADER_BYTES)) return false;
    if (std::memcmp(bytes.data() + offset, "OggS", 4) != 0 || bytes[offset + 4] != 0) return false;
    size_t segments = bytes[offset + 26];
    if (!Fits(bytes, offset + PAGE_HEADER_BYTES, segments)) return false;
    size_t bodySize = 0;
    // The segment table lists the size of each piece: entries 255, 255 and 10 make a body of 520
    // bytes behind a header of 30.
    for (size_t i = 0; i < segments; ++i) bodySize += bytes[offset + PAGE_HEADER_BYTES + i];
    size_t headerSize = PAGE_HEADER_BYTES + segments;
    if (!Fits(bytes, offset, headerSize + bodySize)) return false;
    uint32_t stored = uint32_t(ReadLittle(bytes, offset + 22, 4));
    if (PageCrc(bytes.subspan(offset, headerSize + bodySize)) != stored) return false;
    page.flags = bytes[offset + 5];
    page.granule = ReadLittle(bytes, offset + 6, 8);
    page.serial = uint32_t(ReadLittle(bytes, offset + 14, 4));
    page.bodyOffset = offset + headerSize;
    page.bodySize = bodySize;
    return true;
}

// The granule position of the stream's last whole page: the count of samples it decodes to.
uint64_t LastGranule(std::span<const uint8_t> bytes, uint32_t serial) {
    // Needs at least 27 bytes, which reading the first page has ensured. The test comes before the
    // decrement, so a file of 100 bytes starts at offset 73, the last place a page header fits.
    for (size_t offset = bytes.size() - PAGE_HEADER_BYTES + 1; offset-- > 0;) {
        OggPage page;
        // The checksum in ReadPage turns away an OggS that merely occurs inside sound data.
        if (bytes[offset] != 'O' || !ReadPage(bytes, offset, page)) continue;
        if (page.serial == serial && page.granule != NO_GRANULE) return page.granule;
    }
    return 0;
}

bool BodyStartsWith(std::span<const uint8_t> body, const char* magic, size_t length) {
    return body.size() >= length && std::memcmp(body.data(), magic, length) == 0;
}

}  // namespace

ClipHeaderResult ReadOggHeader(std::span<const uint8_t> bytes) {
    OggPage first;
    if (!ReadPage(bytes, 0, first) || !(first.flags & FIRST_PAGE_FLAG)) {
        return {{}, "the first Ogg page is damaged"};
    }
    std::span<const uint8_t> body = bytes.subspan(first.bodyOffset, first.bodySize);
    ClipHeader header;
    uint64_t skipped = 0;
    if (BodyStartsWith(body, "\x01vorbis", 7) && body.size() >= 16) {
        if (ReadLittle(body, 7, 4) != 0) return {{}, "unsupported Vorbis version"};
        header.channels = body[11];
        // Dropping the top bit keeps the rate from turning negative as an int.
        header.sampleRate = int(ReadLittle(body, 12, 4) & 0x7FFFFFFF);
    } else if (BodyStartsWith(body, "OpusHead", 8) && body.size() >= 19) {
        header.channels = body[9];
        header.sampleRate = OPUS_SAMPLE_RATE;
        // An Opus granule includes samples to be dropped at the start: 48312 with 312 skipped
        // leaves 48000 frames, one second.
        skipped = ReadLittle(body, 10, 2);
    } else {
        return {{}, "the Ogg stream is neither Vorbis nor Opus"};
    }
    if (header.channels == 0 || header.sampleRate == 0) {
        return {{}, "the Ogg stream gives no channels or no sample rate"};
    }
    uint64_t granule = LastGranule(bytes, first.serial);
    // A granule at or below the skip gives 0 instead of wrapping round, and ReadClipHeader then
    // refuses the clip as silent.
    header.frames = granule > skipped ? granule - skipped : 0;
    return {header, {}};
}

}  // namespace velmora
