// Rasterises two SVG files at the first one's size with the game's rasteriser and says how far
// their pixels differ: the largest difference of a channel (0..255) and the share of pixels
// that differ by more than 2. Exit status 0 when they look the same (no pixel off by more than
// 2), 1 when they differ, 2 when a file cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/svg_document.h"

namespace {

int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xff); }

// Straight alpha: a colour under zero alpha does not show, so compare premultiplied values.
int Premultiplied(uint32_t argb, int shift) {
    return shift == 24 ? Channel(argb, 24) : Channel(argb, shift) * Channel(argb, 24) / 255;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: svg_compare BEFORE.svg AFTER.svg\n");
        return 2;
    }
    std::string error;
    auto before = velmora::SvgDocument::Load(argv[1], error);
    auto after = before ? velmora::SvgDocument::Load(argv[2], error) : nullptr;
    velmora::SvgRaster a, b;
    if (!after || !before->Rasterise(before->Width(), before->Height(), a, error) ||
        !after->Rasterise(before->Width(), before->Height(), b, error)) {
        std::fprintf(stderr, "svg_compare: %s\n", error.c_str());
        return 2;
    }
    int largest = 0;
    size_t off = 0;
    for (size_t i = 0; i < a.argb.size(); ++i) {
        int pixel = 0;
        for (int shift : {0, 8, 16, 24})
            pixel = std::max(
                pixel, std::abs(Premultiplied(a.argb[i], shift) - Premultiplied(b.argb[i], shift)));
        largest = std::max(largest, pixel);
        off += pixel > 2;
    }
    double share = a.argb.empty() ? 0 : 100.0 * double(off) / double(a.argb.size());
    std::printf("largest difference %d/255, %.2f %% of pixels off by more than 2\n", largest,
                share);
    return largest > 2 ? 1 : 0;
}
