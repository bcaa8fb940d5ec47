#pragma once
// What a clip file says about its sound, read from its headers without decoding it, so the
// silent device knows how long each clip plays with no audio system started at all.
#include <cstdint>
#include <span>
#include <string>

namespace velmora {

struct ClipHeader {
    int sampleRate = 0;
    int channels = 0;
    uint64_t frames = 0;  // samples per channel
    double Seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

struct ClipHeaderResult {
    ClipHeader header;
    std::string error;  // what was wrong with the file, empty when the header was read
    bool Ok() const { return error.empty(); }
};

// Reads a RIFF WAVE (PCM, float, A-law or mu-law) or an Ogg Vorbis or Opus file.
// A file that holds no sound at all is an error: it could not be played.
ClipHeaderResult ReadClipHeader(std::span<const uint8_t> bytes);
ClipHeaderResult ReadWavHeader(std::span<const uint8_t> bytes);
ClipHeaderResult ReadOggHeader(std::span<const uint8_t> bytes);

}  // namespace velmora
