// Pictures that would hold the rasteriser for minutes are named before one is drawn.
#include "platform/core/svg_cost.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Levels of <use>, each drawing the level below `fan` times: fan^levels shapes in all.
std::string FanOut(int fan, int levels) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\">"
        "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= levels; ++level) {
        svg += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < fan; ++i)
            svg += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
        svg += "</g>";
    }
    return svg + "</defs><use href=\"#l" + std::to_string(levels) + "\"/></svg>";
}

TEST(SvgCost, CountsTheElementsDrawnOnceUsesAreFollowed) {
    struct Case {
        const char* name;
        std::string svg;
        const char* said;  // empty: within the limit
    };
    std::string deep = "<svg>";
    for (int i = 0; i < 300; ++i) deep += "<g>";
    const Case cases[] = {
        {"plain art", "<svg><!-- <use href=\"#a\"/> --><rect/><circle/></svg>", ""},
        {"a little fan-out", FanOut(4, 5), ""},
        {"four uses of four uses, fifteen deep", FanOut(4, 15), "more than 100000 elements"},
        {"a use that draws itself", "<svg><g id=\"a\"><use href=\"#a\"/></g></svg>",
         "reaches itself"},
        {"a use of nothing", "<svg><use href=\"#nowhere\"/></svg>", ""},
        {"nesting without end", deep, "more than 256 deep"},
    };
    for (const Case& c : cases) {
        const std::string said = CheckSvgCost(c.svg);
        if (std::string(c.said).empty())
            EXPECT_EQ(said, "") << c.name;
        else
            EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
}

}  // namespace
}  // namespace velmora
