/*
 * Works out a WAV file's sample rate, channel count and length in frames from its chunk headers,
 * without decoding sound. ReadWavHeader walks the chunks, hands the fmt chunk to ReadFormat and
 * stops at the first data chunk, whose size gives the length. The fmt chunk has to come before the
 * data, since nothing after the data is looked at.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/audio/byte_reader.h"
#include "platform/audio/clip_header.h"

namespace velmora {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_ALAW = 6;
constexpr uint16_t FORMAT_MULAW = 7;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t RIFF_HEADER_BYTES = 12;
constexpr size_t CHUNK_HEADER_BYTES = 8;

struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Whether the sample size goes with the encoding. The default branch serves A-law and mu-law, so
// ReadFormat has to turn away other tags first.
bool BitsFit(const WavFormat& format) {
    switch (format.tag) {
        case FORMAT_PCM:
            return format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
        case FORMAT_FLOAT:
            return format.bits == 32 || format.bits == 64;
        default:
            return format.bits == 8;
    }
}

// Checks the fmt chunk against what the mixer can decode; empty when it can.
std::string ReadFormat(std::span<const uint8_t> chunk, WavFormat& format) {
    if (chunk.size() < 16) return "the fmt chunk is too short";
    format.tag = uint16_t(ReadLittle(chunk, 0, 2));
    format.channels = uint16_t(ReadLittle(chunk, 2, 2));
    format.sampleRate = uint32_t(ReadLittle(chunk, 4, 4));
    format.blockAlign = uint16_t(ReadLittle(chunk, 12, 2));
    format.bits = uint16_t(ReadLittle(chunk, 14, 2));
    if (format.tag == FORMAT_EXTENSIBLE) {
        if (chunk.size() < 26) return "the extensible fmt chunk is too short";
        // An extensible chunk holds the real encoding in the first two bytes of its sub-format
        // field, at offset 24, hence the 26 bytes needed.
        format.tag = uint16_t(ReadLittle(chunk, 24, 2));
    }
    if (format.tag != FORMAT_PCM && format.tag != FORMAT_FLOAT && format.tag != FORMAT_ALAW &&
        format.tag != FORMAT_MULAW) {
        return "unsupported WAV encoding " + std::to_string(format.tag) +
               " (PCM, float, A-law or mu-law expected)";
    }
    if (format.channels == 0) return "the fmt chunk gives no channels";
    // The rate is later cast to int, so it must not exceed INT32_MAX.
    if (format.sampleRate == 0 || format.sampleRate > INT32_MAX) {
        return "the fmt chunk gives a sample rate of " + std::to_string(format.sampleRate);
    }
    if (!BitsFit(format)) {
        return "unsupported sample size of " + std::to_string(format.bits) + " bits";
    }
    // 16-bit stereo needs at least 2 * 2 = 4 bytes a frame. With channels and bits already known
    // to be above zero, this also rules out a zero blockAlign, which ReadWavHeader divides by.
    if (format.blockAlign < format.channels * (format.bits / 8)) {
        return "the fmt chunk gives a frame size too small for its channels";
    }
    return {};
}

}  // namespace

ClipHeaderResult ReadWavHeader(std::span<const uint8_t> bytes) {
    WavFormat format;
    bool haveFormat = false;
    bool haveData = false;
    uint64_t dataBytes = 0;
    uint64_t offset = RIFF_HEADER_BYTES;
    while (!haveData && Fits(bytes, offset, CHUNK_HEADER_BYTES)) {
        const uint8_t* id = bytes.data() + offset;
        uint64_t size = ReadLittle(bytes, offset + 4, 4);
        uint64_t body = offset + CHUNK_HEADER_BYTES;
        uint64_t present = std::min<uint64_t>(size, bytes.size() - body);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (present < size) return {{}, "the fmt chunk runs past the end of the file"};
            std::string problem = ReadFormat(bytes.subspan(body, present), format);
            if (!problem.empty()) return {{}, problem};
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A data chunk cut short by a truncated file still plays what it holds.
            dataBytes = present;
            haveData = true;
        }
        // An odd-sized chunk is followed by a pad byte: a 5-byte chunk at 12 has its body at 20
        // and the next chunk at 26. The sum is 64-bit, so a huge 32-bit size cannot wrap back into
        // the file.
        offset = body + size + (size & 1);
    }
    if (!haveFormat) return {{}, "the WAV file has no fmt chunk before its data"};
    if (!haveData) return {{}, "the WAV file has no data chunk"};
    ClipHeader header;
    header.sampleRate = int(format.sampleRate);
    header.channels = format.channels;
    // Whole frames only: 10 bytes at 4 bytes a frame make 2.
    header.frames = dataBytes / format.blockAlign;
    return {header, {}};
}

}  // namespace velmora
