// The loader on small broken scenes: every fault gives its file, line, object, field and an
// exact message, and a scene with faults reports all of them.
#include <gtest/gtest.h>

#include "platform/content/content_check.h"
#include "support/case_names.h"
#include "support/content_dir.h"

namespace velmora::testing {
namespace {

// One row of the table: a scene to load and the full report expected for it. Each row runs as a
// test of its own on a fresh folder, so a row has to bring every file it needs that the fixture
// content does not already hold.
struct FaultCase {
    // Also becomes the test's name, with every character but letters and digits turned into an
    // underscore: "unknown field" gives unknown_field. GoogleTest wants these names unique and not
    // empty, so two rows must differ in more than punctuation.
    const char* what;
    const char* scene;  // room.scene.json
    // The whole report in the order the check gives it, which need not be the order of the text:
    // in "values out of range" fillAmount is written before fillOrigin on the same line, yet
    // fillOrigin is reported first. A missing, extra or swapped entry fails the row.
    std::vector<std::string> faults;
    // Pairs of path and text. The paths start at the content folder, while a scene names its
    // prefabs from scenes/: the file "scenes/prefabs/bad.prefab.json" is "prefabs/bad.prefab.json"
    // to the scene. Empty by default, so rows that need only the scene leave it out.
    std::vector<std::pair<std::string, std::string>> files = {};  // more content files
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// FaultCase.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

const FaultCase FAULT_CASES[] = {
    {"malformed JSON gives line and column",
     R"({"name": "Room",
 "objects": [{"name": "A",, }]})",
     {"scenes/room.scene.json:2:27: malformed JSON: syntax error while parsing object key - "
      "unexpected ','; expected string literal"}},
    {"unknown component type",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Imag"}]}]})",
     {"scenes/room.scene.json:2: A: components[0]: unknown component type \"Imag\" (did you mean "
      "\"Image\"?)"}},
    {"component without a type",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [
    {"sprite": "art/square.svg"}]}]})",
     {"scenes/room.scene.json:3: A: components[0]: a component needs a \"type\""}},
    {"unknown behaviour",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProb", "fields": {}}]}]})",
     {"scenes/room.scene.json:2: A: components[0]: unknown behaviour \"ContentProb\" (did you mean "
      "\"ContentProbe\"?)"}},
    {"unknown field",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {
    "Count": 1,
    "Cuont": 2}}]}]})",
     {"scenes/room.scene.json:4: A: ContentProbe.Cuont: ContentProbe has no field \"Cuont\" (did "
      "you mean \"Count\"?)"}},
    {"wrong type of a field",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {
    "Speed": "fast"}}]}]})",
     {"scenes/room.scene.json:3: A: ContentProbe.Speed: expected float"}},
    {"wrong type of an array item, at the item's line",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {
    "Items": ["A",
              3]}}]}]})",
     {"scenes/room.scene.json:4: A: ContentProbe.Items[1]: expected an object path for "
      "GameObject"}},
    {"reference to an object that does not exist",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {"Target": "Nowhere/Else"}}]}]})",
     {"scenes/room.scene.json:2: A: ContentProbe.Target: no object \"Nowhere/Else\" in the scene"}},
    {"a path is never a suffix",
     R"({"name": "Room", "objects": [
  {"name": "A", "children": [{"name": "Child"}],
   "components": [{"type": "ContentProbe", "fields": {"Target": "Child"}}]}]})",
     {"scenes/room.scene.json:3: A: ContentProbe.Target: no object \"Child\" in the scene"}},
    {"a path naming two objects",
     R"({"name": "Room", "objects": [
  {"name": "A", "children": [{"name": "Twin"}, {"name": "Twin"}],
   "components": [{"type": "ContentProbe", "fields": {"Target": "A/Twin"}}]}]})",
     {"scenes/room.scene.json:3: A: ContentProbe.Target: the path \"A/Twin\" names 2 objects"}},
    {"component reference to an object without it",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {"Fill": "A"}}]}]})",
     {"scenes/room.scene.json:2: A: ContentProbe.Fill: object \"A\" has no Image"}},
    {"reference to a template that does not exist",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {"Model": "Bubbel"}}]}],
 "templates": [{"name": "Bubble"}]})",
     {"scenes/room.scene.json:2: A: ContentProbe.Model: no template \"Bubbel\" in the scene"}},
    {"unknown method in a button binding",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe"},
    {"type": "Button", "onClick": [
      {"target": "A",
       "method": "ContentProbe.Pres"}]}]}]})",
     {"scenes/room.scene.json:5: A: Button.onClick[0].method: ContentProbe has no method \"Pres\" "
      "(did you mean \"Press\"?)"}},
    {"button handler given the wrong argument",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe"},
    {"type": "Button", "onClick": [{"target": "A", "method": "ContentProbe.Pick"},
                                   {"target": "A", "method": "ContentProbe.Press", "arg": 1}]}]}]})",
     {"scenes/room.scene.json:3: A: Button.onClick[0].arg: ContentProbe.Pick takes an int argument",
      "scenes/room.scene.json:4: A: Button.onClick[1].arg: ContentProbe.Press takes no argument"}},
    {"button target without the behaviour",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Button", "onClick": [{"target": "B", "method": "ContentProbe.Press"}]}]},
  {"name": "B"}]})",
     {"scenes/room.scene.json:2: A: Button.onClick[0].method: object \"B\" has no ContentProbe"}},
    {"missing art file",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [
    {"type": "SpriteRenderer",
     "sprite": "art/none.svg"}]}]})",
     {"scenes/room.scene.json:4: A: SpriteRenderer.sprite: no file \"art/none.svg\" in the "
      "content"}},
    {"missing sound file named by a behaviour",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {
    "Click": "audio/none.wav"}}]}]})",
     {"scenes/room.scene.json:3: A: ContentProbe.Click: no file \"audio/none.wav\" in the "
      "content"}},
    {"a sound the browser fetches later counts as content; one not in its list does not",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "ContentProbe", "fields": {"Click": "audio/late.wav"}}]},
  {"name": "B", "components": [{"type": "ContentProbe", "fields": {"Click": "audio/none.wav"}}]}]})",
     {"scenes/room.scene.json:3: B: ContentProbe.Click: no file \"audio/none.wav\" in the "
      "content"},
     {{"late_files.txt", "audio/late.wav\n"}}},
    {"a file path leaving the content folder",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Image", "sprite": "../secret.svg"}]}]})",
     {"scenes/room.scene.json:2: A: Image.sprite: the file path \"../secret.svg\" leaves the "
      "content folder"}},
    {"art without a size of its own",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "art/unsized.svg"}]}]})",
     {"scenes/room.scene.json:2: A: SpriteRenderer.sprite: the SVG declares no width and height; "
      "give the sprite a size"}},
    {"undeclared sorting layer",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Canvas", "layer": "UI"}]}]})",
     {"scenes/room.scene.json:2: A: Canvas.layer: no sorting layer \"UI\" in scenes.json (did you "
      "mean \"Ui\"?)"}},
    {"unknown keys of objects and components",
     R"({"name": "Room", "objects": [
  {"name": "A",
   "postion": [1, 2],
   "components": [{"type": "Image",
                   "fillAmmount": 0.5}]}]})",
     {"scenes/room.scene.json:3: A: postion: unknown key",
      "scenes/room.scene.json:5: A: Image.fillAmmount: unknown key (did you mean "
      "\"fillAmount\"?)"}},
    {"values out of range",
     R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Image", "fillAmount": 1.5, "fillOrigin": 2},
                               {"type": "BoxCollider2D", "size": [0, 1]}]}]})",
     {"scenes/room.scene.json:2: A: Image.fillOrigin: expected 0 (left or bottom) or 1 (right or "
      "top)",
      "scenes/room.scene.json:2: A: Image.fillAmount: expected a value from 0 to 1",
      "scenes/room.scene.json:3: A: BoxCollider2D.size: a size must be above zero"}},
    {"wrong transform values and a missing name",
     R"({"name": "Room", "objects": [
  {"name": "A", "scale": "big", "active": 1},
  {"tag": "Spare"}]})",
     {"scenes/room.scene.json:2: A: active: expected bool",
      "scenes/room.scene.json:2: A: scale: expected a number, [x, y] or [x, y, z]",
      "scenes/room.scene.json:3: name: an object needs a name without \"/\""}},
    {"scene named otherwise than in the list",
     R"({"name": "Hall",
 "objects": []})",
     {"scenes/room.scene.json:1: name: the file names its scene \"Hall\", the scene list "
      "\"Room\""}},
    {"missing prefab file",
     R"({"name": "Room", "objects": [
  {"prefab": "prefabs/none.prefab.json"}]})",
     {"scenes/room.scene.json:2: prefab: no prefab file \"prefabs/none.prefab.json\""}},
    {"a fault inside a prefab names the prefab's line and the copy's path",
     R"({"name": "Room", "objects": [
  {"name": "Canvas", "children": [{"prefab": "prefabs/bad.prefab.json", "name": "Renamed"}]}]})",
     {"scenes/prefabs/bad.prefab.json:3: Canvas/Renamed: Image.fillAmount: expected a value from 0 "
      "to 1"},
     {{"scenes/prefabs/bad.prefab.json", R"({"name": "Bad",
 "components": [
   {"type": "Image", "fillAmount": 2}]})"}}},
    {"a prefab inside itself",
     R"({"name": "Room", "objects": [
  {"prefab": "prefabs/loop.prefab.json"}]})",
     {"scenes/prefabs/loop.prefab.json:2: Loop: prefab: the prefab \"prefabs/loop.prefab.json\" "
      "contains itself"},
     {{"scenes/prefabs/loop.prefab.json", R"({"name": "Loop", "children": [
  {"prefab": "prefabs/loop.prefab.json"}]})"}}},
    {"keys an instance may not have",
     R"({"name": "Room", "objects": [
  {"prefab": "prefabs/plain.prefab.json",
   "fields": {}}]})",
     {"scenes/room.scene.json:3: fields: unknown key (a prefab instance may only add to the "
      "prefab)"},
     {{"scenes/prefabs/plain.prefab.json", R"({"name": "Plain"})"}}},
    {"a prefab's reference out of it is checked in each scene that uses it",
     R"({"name": "Room", "objects": [
  {"prefab": "prefabs/controls.prefab.json"}]})",
     {"scenes/prefabs/controls.prefab.json:10: Controls/Go: Button.onClick[1].target: no object "
      "\"Keeper\" in the scene"}},
};

// Holds no state: it only ties the row type to the test, and everything on disk belongs to the
// test body.
class SceneFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SceneFaults, GiveTheirPlaceAndMessage) {
    const FaultCase& c = GetParam();
    // Made anew for each row, so the files of one row cannot cause faults in another.
    ContentDir dir;
    // The list names the scene "Room" in room.scene.json, and both halves matter: the next write
    // has to use that file name, and the row whose scene calls itself "Hall" is a fault only
    // against this entry. The list also declares the sorting layers that the "UI" row is checked
    // against.
    dir.Write("scenes/scenes.json", OneSceneList());
    dir.Write("scenes/room.scene.json", c.scene);
    // Has to come before the check, which reads the folder as it stands at that moment; the
    // late_files.txt row passes only if its list is already there.
    for (auto& [file, text] : c.files) dir.Write(file, text);
    // Describe turns each fault into one line with its path relative to the content folder.
    // Without that the text would hold the temporary folder's path and could not be compared with
    // fixed strings. Comparing whole vectors is what proves that a scene with several faults
    // reports all of them and nothing else.
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path())), c.faults) << c.what;
}

// CaseName supplies the last part of the full name, as in
// Table/SceneFaults.GiveTheirPlaceAndMessage/unknown_field, so one row can be run alone with a
// test filter and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Table, SceneFaults, ::testing::ValuesIn(FAULT_CASES), CaseName<FaultCase>);

}  // namespace
}  // namespace velmora::testing
