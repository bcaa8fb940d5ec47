// Large pictures are made in bands at the same time; a band must hold the rows of the whole
// raster, or a background would show seams where its bands meet. Cairo composites a masked or
// faded group of a band a level of 255 apart here and there (never more), which no eye sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/support/render_fixture.h"
#include "platform/render/svg_document.h"

namespace velmora {
namespace {

int WorstChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst =
                std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return worst;
}

struct BandCase {
    std::string file;
    int width, height, bands;
};

// The shipped backgrounds clip and mask; the test flower has gradients and curves.
const BandCase BAND_CASES[] = {
    {std::string(VELMORA_SOURCE_DIR) + "/content/art/common/bg_level_select.svg", 630, 360, 4},
    {std::string(VELMORA_SOURCE_DIR) + "/content/art/common/bg_start_menu.svg", 630, 361, 3},
    {test::RenderDataDir() + "/flower.svg", 301, 257, 2},
};

TEST(SvgBands, BandsDrawnApartHoldTheRowsOfTheWholeRaster) {
    for (const BandCase& c : BAND_CASES) {
        std::string error;
        auto document = SvgDocument::Load(c.file, error);
        ASSERT_TRUE(document) << error;
        SvgRaster whole;
        ASSERT_TRUE(document->Rasterise(c.width, c.height, whole, error)) << error;
        std::vector<uint32_t> banded(whole.argb.size(), 0x12345678);
        for (int i = 0; i < c.bands; ++i) {
            const int first = c.height * i / c.bands;
            const int rows = c.height * (i + 1) / c.bands - first;
            auto own = SvgDocument::Load(c.file, error);  // as each band's job parses its own
            ASSERT_TRUE(own->RasteriseRows(c.width, c.height, first, rows,
                                           banded.data() + size_t(first) * c.width, error))
                << error;
        }
        EXPECT_LE(WorstChannelDifference(banded, whole.argb), 1) << c.file;
    }
}

}  // namespace
}  // namespace velmora
