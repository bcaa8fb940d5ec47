// Feeds any bytes to the headless runner's script parser, line by line as the runner reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        velmora::ParseLine(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
