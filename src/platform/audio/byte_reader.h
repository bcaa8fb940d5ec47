#pragma once
// Little-endian reads from a byte buffer, checked against its end.
#include <cstdint>
#include <span>

namespace velmora {

inline bool Fits(std::span<const uint8_t> bytes, size_t offset, size_t count) {
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

inline uint64_t ReadLittle(std::span<const uint8_t> bytes, size_t offset, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    return value;
}

}  // namespace velmora
