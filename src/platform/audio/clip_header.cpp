/*
 * Picks the header reader by the file's first bytes, not by its name, and turns a result without
 * frames into an error.
 */
#include "platform/audio/clip_header.h"

#include <cstring>

namespace velmora {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, const char* magic, size_t offset = 0) {
    size_t length = std::strlen(magic);
    // The length is checked first so that memcmp stays inside the buffer; WAVE at offset 8 needs
    // at least 12 bytes.
    return bytes.size() >= offset + length &&
           std::memcmp(bytes.data() + offset, magic, length) == 0;
}

ClipHeaderResult RefuseSilence(ClipHeaderResult result) {
    if (result.Ok() && result.header.frames == 0) result.error = "the clip holds no sound";
    return result;
}

}  // namespace

ClipHeaderResult ReadClipHeader(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {{}, "the file is empty"};
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) {
        return RefuseSilence(ReadWavHeader(bytes));
    }
    if (StartsWith(bytes, "OggS")) return RefuseSilence(ReadOggHeader(bytes));
    return {{}, "not a WAV or OGG file"};
}

}  // namespace velmora
