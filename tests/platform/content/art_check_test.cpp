/*
 * Checks the warnings for an opacity attribute set on a single SVG shape. The table hands SVG text
 * straight to CheckArtText, while the other two tests run CheckArt over a folder, first a
 * temporary one with bad links and then the project's own content. Either way a warning is a Fault
 * that carries the line within its picture.
 */
#include "platform/content/art_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace velmora {
namespace {

struct ArtCase {
    const char* name;
    const char* svg;
    // One entry for each warning, in order, so two shapes on one line give that line twice.
    std::vector<int> warnedLines;
};

TEST(ArtCheck, WarnsOfOpacityOnSingleShapesOnly) {
    const ArtCase cases[] = {
        {"ellipse with opacity", "<svg>\n<ellipse cx=\"1\" opacity=\"0.7\"/>\n</svg>", {2}},
        {"each shape kind",
         "<svg>\n<path opacity=\"1\"/><rect opacity='0.5'/>\n<line\n opacity = \"0.2\"/>",
         {2, 2, 3}},
        {"fill and stroke opacity",
         "<svg><circle fill-opacity=\"0.5\" stroke-opacity=\"0.5\"/></svg>",
         {}},
        {"group opacity is the point", "<svg>\n<g opacity=\"0.5\"><rect/><circle/></g></svg>", {}},
        {"an id that mentions opacity",
         "<svg><rect id=\"opacity\" class=\"x-opacity\"/></svg>",
         {}},
        {"polyline is not line", "<svg>\n\n<polyline opacity=\"0.3\"/></svg>", {3}},
    };
    for (const ArtCase& c : cases) {
        std::vector<int> lines;
        for (const Fault& w : CheckArtText(c.svg, "a.svg")) {
            lines.push_back(w.line);
            EXPECT_EQ(w.file, "a.svg") << c.name;
        }
        EXPECT_EQ(lines, c.warnedLines) << c.name;
    }
}

// Links that loop or lead nowhere are no art: the check goes past them instead of aborting.
TEST(ArtCheck, LinksThatLoopOrLeadNowhereAreSkipped) {
    test::TempDir dir("art-links");
    std::filesystem::create_directories(dir / "art" / "feet");
    dir.Write("art/feet/feet.svg", "<svg>\n<rect opacity=\"0.5\"/></svg>");
    std::filesystem::create_symlink("loop.svg", dir / "art" / "loop.svg");
    std::filesystem::create_symlink("nowhere.svg", dir / "art" / "feet" / "gone.svg");
    // This link leads back to art, so following it would come upon feet.svg again.
    std::filesystem::create_symlink("..", dir / "art" / "feet" / "up");
    std::vector<Fault> warnings;
    ASSERT_NO_THROW(warnings = CheckArt(dir.Path()));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 2);
}

TEST(ArtCheck, ShippedArtCarriesNoShapeOpacity) {
    std::vector<Fault> warnings = CheckArt(VELMORA_SOURCE_DIR "/content");
    for (const Fault& w : warnings) ADD_FAILURE() << w.ToString();
    EXPECT_TRUE(warnings.empty()) << "run tools/art/convert_opacity.py";
}

}  // namespace
}  // namespace velmora
