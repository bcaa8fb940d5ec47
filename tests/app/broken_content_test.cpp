// Content damaged in ways that once crashed or hung the game and its check: each is named by
// `velmora --check` as "file:line: object: field: message", and the game refuses to start with
// the same line, a non-zero status and nothing written to the player's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// Damages a copy of the fixture game in one way per case and checks that both entrances report it.
// Each entry of CASES pairs a function that does the damage with the text expected for it. The
// single test makes a fresh copy, applies the damage, runs --check and then a normal start, and
// looks for the same text in both. The expected texts hold line and column numbers, so they depend
// on the fixture's layout.
const fs::path FIXTURE = fs::path(VELMORA_SOURCE_DIR) / "tests/app/data/content";
const std::string FIRST_SCENE = "scenes/first_scene.scene.json";

// Changes the first match only. A text that is not found fails the test, so an edit to the fixture
// cannot quietly turn a case into undamaged content. The file is read in full before it is opened
// for writing, which empties it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Slurp(file);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    std::ofstream(file, std::ios::trunc) << text.replace(at, from.size(), to);
}

// The fixture game, its shared art and fonts linked where they are.
void CopyFixture(const fs::path& content) {
    fs::create_directories(content);
    for (const fs::directory_entry& entry : fs::directory_iterator(FIXTURE)) {
        fs::path to = content / entry.path().filename();
        if (entry.is_symlink())
            fs::create_directory_symlink(fs::canonical(entry.path()), to);
        else
            fs::copy(entry.path(), to, fs::copy_options::recursive);
    }
}

// A scene whose objects nest `depth` deep, all on one line.
std::string NestedScene(int depth) {
    std::string text = "{\"name\": \"FirstScene\", \"objects\": [";
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Twenty prefabs, each holding two copies of the next: 2^20 objects from a few small files.
void FanOut(const fs::path& content) {
    for (int i = 0; i < 20; ++i) {
        std::string next = "\"fan" + std::to_string(i + 1) + ".prefab.json\"";
        std::ofstream(content / "scenes" / ("fan" + std::to_string(i) + ".prefab.json"))
            << "{\"name\": \"Fan\", \"children\": [{\"prefab\": " << next
            << "}, {\"prefab\": " << next << "}]}";
    }
    std::ofstream(content / "scenes/fan20.prefab.json") << "{\"name\": \"Leaf\"}";
    // The new object goes in front of the existing ones, so its trailing comma keeps the JSON
    // valid.
    Replace(content / FIRST_SCENE, "\"objects\": [",
            "\"objects\": [{\"prefab\": \"fan0.prefab.json\"},");
}

// Longer than the 255 bytes Linux file systems commonly allow for one part of a path.
const std::string LONG_NAME(300, 'a');

struct BrokenContent {
    const char* what;
    std::function<void(const fs::path& content)> damage;
    std::string fault;  // what --check prints for it, from the file name on
};

// The two oversized numbers fail at different stages. 1e999 is beyond a double, whose top is about
// 1.8e308, so the parser stops and can give only line and column. 1e39 is a valid double but above
// a float's 3.4e38, so it is found when the field is read and the fault names object and field.
const BrokenContent CASES[] = {
    {"a number beyond the double range in a scene",
     [](const fs::path& c) { Replace(c / FIRST_SCENE, "[-3, 1]", "[-3, 1e999]"); },
     "first_scene.scene.json:5:53: malformed JSON: number overflow parsing '1e999'"},
    {"a number beyond the double range in the scene list",
     [](const fs::path& c) {
         // Put in on the same line, so the reported line number remains that of the original text.
         Replace(c / "scenes/scenes.json", "\"sortingLayers\"", "\"x\": 1e999, \"sortingLayers\"");
     },
     "scenes.json:3:8: malformed JSON: number overflow parsing '1e999'"},
    {"a number beyond the double range in the cross-promotion offers",
     [](const fs::path& c) {
         fs::create_directories(c / "crosspromo");
         // The number starts at the tenth character of the second line, hence 2:10.
         std::ofstream(c / "crosspromo/offers.json") << "{\"offers\": [\n  {\"id\": 1e999}]}";
     },
     "offers.json:2:10: malformed JSON: number overflow parsing '1e999'"},
    {"a number beyond a float field's range",
     [](const fs::path& c) { Replace(c / FIRST_SCENE, "[-3, 1]", "[-3, 1e39]"); },
     "first_scene.scene.json:5: Ball: position: item 1: the number 1e+39 is beyond the range "
     "of a float"},
    {"a sprite path with a part over 255 bytes",
     [](const fs::path& c) { Replace(c / FIRST_SCENE, "art/feet/foam.svg", "art/" + LONG_NAME); },
     "first_scene.scene.json:6: Ball: SpriteRenderer.sprite: a part of the file path is over 255 "
     "bytes"},
    {"a prefab path with a part over 255 bytes",
     [](const fs::path& c) {
         Replace(c / FIRST_SCENE, "\"objects\": [",
                 "\"objects\": [{\"prefab\": \"" + LONG_NAME + "\"},");
     },
     "first_scene.scene.json:3: prefab: a part of the file path is over 255 bytes"},
    {"a scene-list entry with a part over 255 bytes",
     [](const fs::path& c) {
         Replace(c / "scenes/scenes.json", "second_scene.scene.json", LONG_NAME);
     },
     "scenes.json:6: file: a part of the file path is over 255 bytes"},
    {"objects nested 10,000 deep",
     [](const fs::path& c) { std::ofstream(c / FIRST_SCENE) << NestedScene(10000); },
     "children: objects nest more than 32 deep"},
    {"prefabs that fan out into a million objects", FanOut,
     "fan19.prefab.json:1: Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/Fan/"
     "Fan/Fan/Fan: the scene expands to more than 10000 objects (prefab copies included) here"},
};

TEST(BrokenContent, EachFaultIsNamedAndTheGameRefusesToStartWithoutTouchingTheData) {
    for (const BrokenContent& broken : CASES) {
        SCOPED_TRACE(broken.what);
        // A new folder for each case, so neither damage nor data carries over to the next.
        test::TempDir dir{"broken"};
        fs::path content = dir / "content";
        CopyFixture(content);
        broken.damage(content);

        // The check prints its faults to standard output, while the game below prints them to its
        // error stream.
        Outcome check = RunBinary(dir.Path(), {"--check", "--content", content.string()});
        // An exact 1 also rules out a crash, which would not count as a reported fault.
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(broken.fault), std::string::npos) << check.out;

        fs::path data = dir / "data";
        Outcome game = RunBinary(
            dir.Path(),
            {"--headless", "--content", content.string(), "--data", data.string(), "--script", "-"},
            "quit\n");
        EXPECT_EQ(game.status, 1);
        EXPECT_NE(game.err.find("the game cannot start: its content has faults"), std::string::npos)
            << game.err;
        EXPECT_NE(game.err.find(broken.fault), std::string::npos) << game.err;
        // The path was never created by the test, so its existence would mean the game opened its
        // store before it had checked the content.
        EXPECT_FALSE(fs::exists(data)) << "the player's data folder was made";
    }
}

}  // namespace
}  // namespace velmora::testing
