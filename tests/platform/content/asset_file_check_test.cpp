// Content files that exist but cannot be what they claim: each is named by the check with its
// file and what is wrong, so no player meets a missing picture, font or sound.
#include "platform/content/asset_file_check.h"

#include <gtest/gtest.h>

#include "platform/content/content_check.h"
#include "support/content_dir.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string GOOD_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect/></svg>\n";

struct FileCase {
    const char* name;
    std::string file;
    std::string bytes;
    std::string said;  // part of the message; empty: sound
};

TEST(AssetFileCheck, NamesEmptyForeignCutShortAndOversizedFiles) {
    const FileCase cases[] = {
        {"a good picture", "a.svg", GOOD_SVG, ""},
        {"an empty picture", "a.svg", "", "the file is empty"},
        {"garbage", "a.svg", "\x89\x01\x02 not xml at all", "not an SVG picture"},
        {"cut short", "a.svg", GOOD_SVG.substr(0, 60), "cut short"},
        {"a vast declared size", "a.svg", "<svg width=\"1e20\" height=\"10\"><rect/></svg>",
         "more than the 16384 a side"},
        {"a good sound", "a.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), ""},
        {"a damaged sound", "a.wav", "RIFX nonsense", "not a WAV sound"},
        {"a damaged Ogg", "a.ogg", "OgXS...", "not an Ogg sound"},
        {"a damaged font", "a.ttf", "<html>not a font</html>", "not a font"},
        {"an empty font", "a.ttf", "", "the file is empty"},
        {"another kind is not looked into", "a.json", "", ""},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("asset-file");
        dir.Write(c.file, c.bytes);
        const std::string said = CheckAssetFile(dir / c.file);
        if (c.said.empty())
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

// A 2 GB sound or a 100 MB picture would be read whole: the size alone names it, unread.
TEST(AssetFileCheck, AFileFarPastItsKindsSizeIsNamedWithoutReadingIt) {
    test::TempDir dir("asset-file");
    for (const auto& [name, size, said] : {std::tuple{"huge.wav", std::uintmax_t(2) << 30,
                                                      "the file is 2048 MB, more than the 64 MB"},
                                           std::tuple{"huge.svg", std::uintmax_t(100) << 20,
                                                      "the file is 100 MB, more than the 8 MB"}}) {
        dir.Write(name, "");
        fs::resize_file(dir / name, size);
        EXPECT_NE(CheckAssetFile(dir / name).find(said), std::string::npos) << name;
    }
}

// In a scene: the sprite's file, a path with a NUL, a colour far outside 0..1, each with its line.
TEST(AssetFileCheck, TheContentCheckNamesThemInTheScene) {
    ContentDir dir;
    dir.Write("art/empty.svg", "");
    dir.Write("scenes/room.scene.json", std::string(R"({"name": "Room", "objects": [
  {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "art/empty.svg"}]},
  {"name": "Nul", "components": [{"type": "SpriteRenderer", "sprite": "art/square.svg\u0000x"}]},
  {"name": "Odd", "components": [{"type": "SpriteRenderer", "sprite": "art/square.svg",
                                   "color": [1e30, -5, 1, 0]}]}]})"));
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())),
              (std::vector<std::string>{
                  "scenes/room.scene.json:2: Back: SpriteRenderer.sprite: \"art/empty.svg\": the "
                  "file is empty",
                  "scenes/room.scene.json:3: Nul: SpriteRenderer.sprite: the file path "
                  "\"art/square.svg\"... holds a NUL character, which no file name can",
                  "scenes/room.scene.json:5: Odd: SpriteRenderer.color: item 0: a colour channel "
                  "goes from 0 to 1, got 1e+30"}));
}

}  // namespace
}  // namespace velmora::testing
