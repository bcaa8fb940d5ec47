// The content check over whole content folders: the scene list's own faults, and every fault of
// every scene at once.
#include "platform/content/content_check.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/content_dir.h"

namespace velmora::testing {
namespace {

// The tests below change files of this same fixture and compare whole fault lists, so a fault in
// its untouched files could turn up in them too.
TEST(ContentCheck, TheFixtureContentIsSound) {
    ContentDir dir;
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())), std::vector<std::string>{});
}

TEST(ContentCheck, ReportsTheFaultsOfEverySceneAtOnce) {
    ContentDir dir;
    dir.Write("scenes/room.scene.json", R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Imag"}, {"type": "SpriteRenderer", "sprite": "art/none.svg"}]}]})");
    dir.Write("scenes/hall.scene.json",
              R"({"name": "Hall", "objects": [{"name": "B", "active": "no"}]})");
    // Comparing whole vectors makes the order part of the test: the room's two faults in component
    // order, then the hall's.
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())),
              (std::vector<std::string>{"scenes/room.scene.json:2: A: components[0]: unknown "
                                        "component type \"Imag\" (did you mean \"Image\"?)",
                                        "scenes/room.scene.json:2: A: SpriteRenderer.sprite: no "
                                        "file \"art/none.svg\" in the content",
                                        "scenes/hall.scene.json:1: B: active: expected bool"}));
}

// A sprite drawn far past the view costs a frame seconds; its own object's scale counts.
TEST(ContentCheck, ASpriteDrawnFarLargerThanTheViewIsAFault) {
    ContentDir dir;
    dir.Write("scenes/room.scene.json", R"({"name": "Room", "objects": [
  {"name": "Big", "scale": 3, "components": [{"type": "SpriteRenderer", "sprite": "art/square.svg"}]},
  {"name": "Huge", "scale": [21, 1], "components": [
    {"type": "SpriteRenderer", "sprite": "art/square.svg"}]},
  {"name": "Wide", "components": [
    {"type": "SpriteRenderer", "sprite": "art/square.svg", "size": [41, 1]}]}]})");
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())),
              (std::vector<std::string>{
                  "scenes/room.scene.json:4: Huge: SpriteRenderer.sprite: drawn 42 world units "
                  "across at the object's scale, more than 4 times the view's height (40)",
                  "scenes/room.scene.json:6: Wide: SpriteRenderer.sprite: drawn 41 world units "
                  "across at the object's scale, more than 4 times the view's height (40)"}));
}

// Both scenes place the same prefab, yet one fault is expected, under the prefab's own file and
// line and not those of either scene. A font size of 0 is the boundary value, as the size must be
// above zero.
TEST(ContentCheck, AFaultOfAPrefabSharedByScenesIsReportedOnce) {
    ContentDir dir;
    dir.Write("scenes/prefabs/frame.prefab.json",
              R"({"name": "Frame", "components": [{"type": "Text", "fontSize": 0}]})");
    dir.Write("scenes/room.scene.json",
              R"({"name": "Room", "objects": [{"prefab": "prefabs/frame.prefab.json"}]})");
    dir.Write("scenes/hall.scene.json",
              R"({"name": "Hall", "objects": [{"prefab": "prefabs/frame.prefab.json"}]})");
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())),
              std::vector<std::string>{"scenes/prefabs/frame.prefab.json:1: Frame: Text.fontSize: "
                                       "a font size must be above zero"});
}

// One text for scenes.json, with the complete list of faults it must give.
struct ListCase {
    const char* what;
    const char* list;
    std::vector<std::string> faults;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.what; }

const ListCase LIST_CASES[] = {
    {"a listed scene file that is missing, and the font",
     R"({"sortingLayers": ["Default"],
 "font": "fonts/none.otf",
 "scenes": [{"name": "Room", "file": "room.scene.json"},
            {"name": "Gone", "file": "gone.scene.json"}]})",
     {"scenes/scenes.json:4: no scene file \"gone.scene.json\"",
      "scenes/scenes.json:2: font: no file \"fonts/none.otf\" in the content"}},
    {"a scene listed twice",
     R"({"sortingLayers": ["Default"], "scenes": [
  {"name": "Room", "file": "room.scene.json"},
  {"name": "Room", "file": "hall.scene.json"}]})",
     {"scenes/scenes.json:3: name: the scene \"Room\" is listed twice (first on line 2)"}},
    {"entries without name or file, and unknown keys",
     R"({"sortingLayers": ["Default"], "scenes": [
  {"name": "Room"},
  {"file": "hall.scene.json", "number": 2}], "extra": 1})",
     {"scenes/scenes.json:3: extra: unknown key",
      "scenes/scenes.json:2: file: expected a non-empty string",
      "scenes/scenes.json:3: number: unknown key",
      "scenes/scenes.json:3: name: expected a non-empty string"}},
    {"no sorting layers, a layer twice",
     R"({"sortingLayers": ["Default", "Ui", "Default"],
 "scenes": [{"name": "Room", "file": "room.scene.json"}]})",
     {"scenes/scenes.json:1: sortingLayers: the layer \"Default\" is listed twice"}},
    {"scenes led to that are not listed, or not names",
     R"({"sortingLayers": ["Default"], "scenes": [
  {"name": "Room", "file": "room.scene.json", "leadsTo": ["Rom", "Room"]},
  {"name": "Hall", "file": "room.scene.json", "leadsTo": "Room"},
  {"name": "Yard", "file": "room.scene.json", "leadsTo": [2]}]})",
     {"scenes/scenes.json:3: leadsTo: expected a list of scene names",
      "scenes/scenes.json:4: leadsTo: expected a scene name",
      "scenes/scenes.json:2: leadsTo: no scene named \"Rom\" in the list (did you mean "
      "\"Room\"?)"}},
    {"more sorting layers than any game draws",
     "{\"sortingLayers\": "
     "[\"L0\",\"L1\",\"L2\",\"L3\",\"L4\",\"L5\",\"L6\",\"L7\",\"L8\",\"L9\",\"L10\",\"L11\","
     "\"L12\",\"L13\",\"L14\",\"L15\",\"L16\",\"L17\",\"L18\",\"L19\",\"L20\",\"L21\",\"L22\","
     "\"L23\",\"L24\",\"L25\",\"L26\",\"L27\",\"L28\",\"L29\",\"L30\",\"L31\",\"L32\",\"L33\","
     "\"L34\",\"L35\",\"L36\",\"L37\",\"L38\",\"L39\",\"L40\",\"L41\",\"L42\",\"L43\",\"L44\","
     "\"L45\",\"L46\",\"L47\",\"L48\",\"L49\",\"L50\",\"L51\",\"L52\",\"L53\",\"L54\",\"L55\","
     "\"L56\",\"L57\",\"L58\",\"L59\",\"L60\",\"L61\",\"L62\",\"L63\",\"L64\"],\n"
     " \"scenes\": [{\"name\": \"Room\", \"file\": \"room.scene.json\"}]}",
     {"scenes/scenes.json:1: sortingLayers: at most 64 sorting layers, got 65"}},
    {"malformed list",
     "{\"scenes\": [}",
     {"scenes/scenes.json:1:13: malformed JSON: syntax error while parsing value - unexpected '}'; "
      "expected '[', '{', or a literal"}},
};

class SceneListFaults : public ::testing::TestWithParam<ListCase> {};

// Only the scene list is replaced, so the rows can still name the fixture's own scene files. Each
// case gets a fresh folder.
TEST_P(SceneListFaults, AreReportedWithTheirLine) {
    ContentDir dir;
    dir.Write("scenes/scenes.json", GetParam().list);
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())), GetParam().faults) << GetParam().what;
}

// GoogleTest refuses two cases of one suite with the same name, so a new row needs a description
// that gives a name of its own.
INSTANTIATE_TEST_SUITE_P(Table, SceneListFaults, ::testing::ValuesIn(LIST_CASES),
                         CaseName<ListCase>);

// With no text to point into, the fault has a file but no line. It must also stand alone, with
// nothing said of the scenes that the list would have named.
TEST(ContentCheck, AMissingSceneListIsOneFault) {
    ContentDir dir;
    dir.Remove("scenes/scenes.json");
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())),
              std::vector<std::string>{"scenes/scenes.json: cannot read the file"});
}

}  // namespace
}  // namespace velmora::testing
