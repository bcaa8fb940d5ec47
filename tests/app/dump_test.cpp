// The state dump: every key the tools rely on, in its structure, and nothing for absent parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/temp_dir.h"
#include "support/tiny_scene.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// Runs small scripts on the tiny scene and reads back the JSON that the dump command writes.
// DumpLine gets one dump from the fixture's output and ObjectAt picks an object out of it by path;
// the tests compare whole values where they can, so an extra key fails as well as a wrong one.
// Parts that the engine lacks come from hooks given to the fixture, and without a hook the key is
// left out. The last tests cover dumps to a file.
json ObjectAt(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return json::object();
}

json DumpLine(RunnerFixture& f) {
    // The output is collected across runs, so earlier text is dropped first; otherwise the line
    // count and the parse below would include it.
    f.out.str("");
    EXPECT_EQ(f.Run("dump -\n"), 0) << f.err.str();
    std::string text = f.out.str();
    // One dump is exactly one line, which lets a program at the other end of a pipe read it line
    // by line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line";
    return json::parse(text);
}

TEST(Dump, HoldsTheSceneClocksAndEveryObjectWithItsParts) {
    RunnerFixture f;
    f.engine.Prefs().SetInt("Music", 1);
    ASSERT_EQ(f.Run("frames 3\n"), 0);
    json d = DumpLine(f);
    EXPECT_EQ(d["scene"], (json{{"name", "TinyScene"}, {"number", 0}}));
    // Three frames come from the script, so two had already run when the fixture was ready. Five
    // frames at 60 a second are 0.0833333 seconds, rounded to six places in the dump.
    EXPECT_EQ(d["frame"], 5);
    EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.083333);
    EXPECT_DOUBLE_EQ(d["realTime"].get<double>(), 0.083333);
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_EQ(d["prefs"], (json{{"Music", 1}}));
    EXPECT_EQ(d["ads"], (json{{"fill", "none"}})) << "no network fills unless asked";
    // The absent keys are tested with contains because [] on a json that is not const would add
    // the key as null.
    EXPECT_FALSE(d.contains("audio")) << "no audio provider, no audio key";
    EXPECT_FALSE(d.contains("device"));

    // The position is the object's centre, with y upwards, while the rectangle is in screen pixels
    // from the top left. The centre of {860, 400, 200, 80} is (960, 440), which is 100 above a
    // screen centre of (960, 540).
    EXPECT_EQ(ObjectAt(d, "Canvas/Menu/Play"),
              (json{{"path", "Canvas/Menu/Play"},
                    {"name", "Play"},
                    {"tag", ""},
                    {"activeSelf", true},
                    {"activeInHierarchy", true},
                    {"position", {0, 100, 0}},
                    {"scale", {1, 1, 1}},
                    {"screenRect", {860, 400, 200, 80}},
                    {"sprite", ""},
                    {"color", {1, 1, 1, 1}},
                    {"image", {{"fillAmount", 1}}},
                    {"button", {{"interactable", true}, {"handlers", {"TestUi.Press"}}}}}));
    // A handler with a fixed argument shows it in brackets, so two buttons that call the same
    // method can be told apart.
    EXPECT_EQ(ObjectAt(d, "Canvas/Menu/Ring")["button"]["handlers"], (json{"TestUi.Pick(2)"}));
    EXPECT_EQ(ObjectAt(d, "Canvas")["sorting"], (json{{"layer", "Ui"}, {"order", 0}}));

    json feet = ObjectAt(d, "Feet");
    EXPECT_EQ(feet["tag"], "Feet");
    EXPECT_EQ(feet["position"], (json{0, -2, 0}));
    // World units become pixels here, at 108 to the unit: the rectangle's centre is (960, 756),
    // 216 pixels below the screen centre for a y of -2.
    EXPECT_EQ(feet["screenRect"], (json{744, 648, 432, 216}));
    EXPECT_EQ(feet["sprite"], "art/feet/feet.svg");
    EXPECT_EQ(feet["color"], (json{1, 0.5, 0.25, 0.75}));
    EXPECT_EQ(feet["sorting"], (json{{"layer", "Default"}, {"order", 0}}));
    EXPECT_EQ(feet["collider"], (json{{"enabled", true}, {"trigger", true}}));
    EXPECT_EQ(feet["behaviours"], (json{{{"type", "ContactCounter"},
                                         {"enabled", true},
                                         {"fields", {{"steps", 0}, {"backFrames", 0}}}}}));
    EXPECT_FALSE(feet.contains("image"));
    EXPECT_FALSE(feet.contains("button"));

    json controller = ObjectAt(d, "Controller");
    // A field that refers to another object is written as that object's path.
    EXPECT_EQ(controller["behaviours"][0]["fields"],
              (json{{"presses", 0}, {"Menu", "Canvas/Menu"}, {"speed", 0.25}}));
    EXPECT_FALSE(controller.contains("screenRect")) << "an object with no size has no rectangle";
    // Inactive objects are in the dump too. This Play shares its name with the one in the menu, so
    // only the path tells them apart.
    json sleeping = ObjectAt(d, "Extra/Play");
    EXPECT_EQ(sleeping["activeSelf"], false);
    EXPECT_EQ(sleeping["activeInHierarchy"], false);
}

TEST(Dump, ProvidersFillTheirPartsAndAdsComeFromTheFill) {
    // The hooks are filled in before the fixture is built, since it takes them in its constructor.
    RunnerHooks hooks;
    hooks.dump.audio = [] { return json{{"played", {"effect 0"}}}; };
    hooks.dump.device = [] {
        return json::array({{{"service", "android"}, {"call", "startActivity"}}});
    };
    RunnerFixture f(false, hooks);
    ASSERT_EQ(f.Run("ads none\n"), 0);
    json d = DumpLine(f);
    EXPECT_EQ(d["audio"]["played"], (json{"effect 0"}));
    EXPECT_EQ(d["device"][0]["call"], "startActivity");
    EXPECT_EQ(d["ads"], (json{{"fill", "none"}}));
}

TEST(Dump, AFileDumpIsWrittenWholeIntoNewFolders) {
    test::TempDir dir{"dump"};
    RunnerFixture f;
    // The folder deep does not exist yet, so the dump has to make it.
    std::string file = (dir / "deep" / "state.json").string();
    ASSERT_EQ(f.Run("dump " + file + "\n"), 0) << f.err.str();
    std::ifstream in(file);
    json d = json::parse(in);
    EXPECT_EQ(d["scene"]["name"], "TinyScene");
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST(Dump, AnUnwritableFileIsAFailingLine) {
    RunnerFixture f;
    // /proc accepts no new folders, even from root, so this fails whoever runs the test.
    EXPECT_EQ(f.Run("dump /proc/velmora/state.json\n"), 1);
    EXPECT_EQ(f.err.str(), "script:1: cannot write /proc/velmora/state.json\n");
}

}  // namespace
}  // namespace velmora::testing
