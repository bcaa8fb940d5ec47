#pragma once
// Sound files made by the tests themselves: sine-wave WAVs of any shape, and Ogg streams whose
// pages carry real headers and checksums but no coded sound (enough for the header reader); the
// shared TempDir holds them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace velmora::test {

using Bytes = std::vector<uint8_t>;

struct WavShape {
    uint16_t encoding = 1;  // 1 PCM, 3 float
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bits = 16;
    double seconds = 0.2;
};

// A 440 Hz sine at half scale in the given shape.
Bytes SineWav(const WavShape& shape = {});

// One RIFF chunk: id, little-endian size, body and the pad byte of an odd body.
Bytes Chunk(const std::string& id, const Bytes& body);
// "RIFF" <size> "WAVE" followed by the chunks.
Bytes Riff(const std::vector<Bytes>& chunks);
// A fmt chunk body; blockAlign 0 means channels * bits / 8.
Bytes FormatBody(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits,
                 uint16_t blockAlign = 0);

// One Ogg page with its checksum; flags 2 opens the stream, 4 closes it.
Bytes OggPage(uint8_t flags, uint64_t granule, uint32_t serial, uint32_t sequence,
              const Bytes& body);
// An identification page, a comment page and a last page ending at totalSamples.
Bytes VorbisStream(uint32_t rate, uint8_t channels, uint64_t totalSamples);
Bytes OpusStream(uint8_t channels, uint16_t preSkip, uint64_t lastGranule);

}  // namespace velmora::test
