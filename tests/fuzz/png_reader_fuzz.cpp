// Feeds any bytes to the PNG decoder the gallery reads photos with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::DecodePng(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
