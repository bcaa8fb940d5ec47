// LoadContent: the scene list and layers reach the engine, and a broken scene does not load.
#include "platform/content/content_loader.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/content_dir.h"

namespace velmora::testing {
namespace {

// Looks through all the lines the log holds, so a test clears the log first or it may match an
// older message. A part of a line is enough, which lets the callers leave out the folder before
// "hall.scene.json".
bool Logged(const std::string& part) {
    for (const LogLine& line : Log::Lines())
        if (line.message.find(part) != std::string::npos) return true;
    return false;
}

// The layers are compared whole: the file's list replaces what the engine had, and no "Default" is
// added to it. The font is only handed back as a path, so any file in the content will do here,
// even an SVG.
TEST(LoadContent, InstallsTheScenesInTheirOrderAndTheSortingLayers) {
    ContentDir dir;
    dir.Write("scenes/scenes.json",
              R"({"sortingLayers": ["Back", "Front"], "font": "art/square.svg",
 "scenes": [{"name": "Room", "file": "room.scene.json"}, {"name": "Hall", "file": "hall.scene.json"}]})");
    Engine engine;
    ContentSetup setup = LoadContent(dir.Path(), engine);
    EXPECT_TRUE(setup.installed);
    EXPECT_EQ(setup.fontFile, "art/square.svg");
    EXPECT_EQ(engine.SortingLayers(), (std::vector<std::string>{"Back", "Front"}));
    ASSERT_EQ(engine.Scenes().SceneCount(), 2);
    EXPECT_EQ(engine.Scenes().NameOf(1), "Hall");
    // Loads by number, the position in the list, while the tests below load by name. One frame
    // runs before the active scene is looked at.
    engine.Scenes().LoadScene(0);
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(engine.ActiveScene().Name(), "Room");
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 0);
    EXPECT_NE(engine.Find("Floor"), nullptr);
}

// Room is made active first so that there is something to keep: a failed load must leave the
// running scene and its objects in place.
TEST(LoadContent, ASceneWithFaultsIsNotLoadedAndItsFaultsAreLogged) {
    ContentDir dir;
    Engine engine;
    ASSERT_TRUE(LoadContent(dir.Path(), engine).installed);
    engine.Scenes().LoadScene("Room");
    engine.RunFrame(1 / 60.0f);
    ASSERT_EQ(engine.ActiveScene().Name(), "Room");
    // Files are read at each load, so a fault written now shows at the next.
    dir.Write("scenes/hall.scene.json", R"({"name": "Hall", "objects": [{"name": "A", "scale": "x"},
  {"name": "B", "components": [{"type": "Nothing"}]}]})");
    Log::SetEcho(false);
    // From here the log holds only what the failing load writes, so the Logged checks below cannot
    // match earlier lines.
    Log::Clear();
    engine.Scenes().LoadScene("Hall");
    engine.RunFrame(1 / 60.0f);
    // The echo setting is static and outlives this test. It is restored before the checks, and no
    // ASSERT that could return early stands between the two calls.
    Log::SetEcho(true);
    EXPECT_EQ(engine.ActiveScene().Name(), "Room");
    // The broken Hall has only A and B, so finding Floor means Room's objects are still there.
    EXPECT_NE(engine.Find("Floor"), nullptr);
    EXPECT_TRUE(Logged("scene \"Hall\" failed to load"));
    EXPECT_TRUE(Logged("hall.scene.json:1: A: scale: expected a number, [x, y] or [x, y, z]"));
    EXPECT_TRUE(Logged("hall.scene.json:2: B: components[0]: unknown component type \"Nothing\""));
}

// An entry without a file makes the whole list unusable, and nothing of it is applied, not even
// the well-formed layer "Back".
TEST(LoadContent, AnUnusableListLeavesTheEngineAsItWas) {
    ContentDir dir;
    dir.Write("scenes/scenes.json", R"({"sortingLayers": ["Back"], "scenes": [{"name": "Room"}]})");
    Engine engine;
    // A copy taken before the load, so that a change inside the engine would show in the
    // comparison.
    std::vector<std::string> layers = engine.SortingLayers();
    ContentSetup setup = LoadContent(dir.Path(), engine);
    EXPECT_FALSE(setup.installed);
    EXPECT_EQ(dir.Describe(setup.faults),
              std::vector<std::string>{"scenes/scenes.json:1: file: expected a non-empty string"});
    EXPECT_EQ(engine.SortingLayers(), layers);
    EXPECT_EQ(engine.Scenes().SceneCount(), 0);
}

// Unlike an entry without a file, a named file that is missing does not stop the installation. So
// installed can be true while faults is not empty, and a caller has to look at both.
TEST(LoadContent, AMissingSceneFileIsReportedAndTheOthersStillLoad) {
    ContentDir dir;
    dir.Remove("scenes/room.scene.json");
    Engine engine;
    ContentSetup setup = LoadContent(dir.Path(), engine);
    EXPECT_TRUE(setup.installed);
    EXPECT_EQ(dir.Describe(setup.faults),
              std::vector<std::string>{"scenes/scenes.json:5: no scene file \"room.scene.json\""});
    // Numbers stay as listed: Hall is still number 1.
    EXPECT_EQ(engine.Scenes().IndexOf("Hall"), 1);
    // Hall loads although the entry before it has no file.
    engine.Scenes().LoadScene("Hall");
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(engine.ActiveScene().Name(), "Hall");
}

}  // namespace
}  // namespace velmora::testing
