// A component kind registered from outside the engine's own: its reader runs once the
// behaviours exist, its faults get their lines, and "enabled" applies to what it made.
#include <gtest/gtest.h>

#include "platform/content/component_readers.h"
#include "platform/content/content_check.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "support/content_dir.h"
#include "support/content_probe.h"

namespace velmora::testing {
namespace {

// Stands for the animator: a list of events that call methods by name.
class Cue : public ComponentOf<Cue> {
  public:
    std::vector<std::string> events;
    std::string TypeName() const override { return "Cue"; }
};

VELMORA_COMPONENT_READER(Cue, json, context, object) {
    std::vector<FieldError> errors;
    context.CheckKeys(json, {"events"}, errors);
    auto* cue = object.AddComponent<Cue>();
    auto events = json.find("events");
    if (events == json.end()) return errors;
    for (size_t i = 0; i < events->size(); ++i) {
        std::string method = (*events)[i].value("method", "");
        if (std::string e = context.CheckHandler(object, method); !e.empty())
            errors.push_back({"events/" + std::to_string(i) + "/method", e});
        cue->events.push_back(method);
    }
    return errors;
}

TEST(ComponentReaders, ARegisteredKindIsReadAndChecked) {
    ContentDir dir;
    dir.Write("scenes/room.scene.json", R"({"name": "Room", "objects": [
  {"name": "A", "components": [
    {"type": "Cue", "enabled": false, "events": [{"method": "Press"},
                                                 {"method": "Presss"}], "speed": 2},
    {"type": "ContentProbe"}]}]})");
    // The behaviour comes after the cue in the file, and is there when the cue is read.
    EXPECT_EQ(
        dir.Describe(CheckContent(dir.Path())),
        (std::vector<std::string>{
            "scenes/room.scene.json:4: A: Cue.speed: unknown key",
            "scenes/room.scene.json:4: A: Cue.events[1].method: no behaviour on the object has "
            "a method \"Presss\" (did you mean \"Press\"?)"}));
}

TEST(ComponentReaders, EnabledAppliesToTheComponentTheReaderMade) {
    ContentDir dir;
    dir.Write("scenes/room.scene.json", R"({"name": "Room", "objects": [
  {"name": "A", "components": [{"type": "Cue", "enabled": false, "events": []}]}]})");
    Engine engine;
    ASSERT_TRUE(LoadContent(dir.Path(), engine).installed);
    engine.Scenes().LoadScene("Room");
    engine.RunFrame(1 / 60.0f);
    Cue* cue = engine.Find("A")->GetComponent<Cue>();
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(cue->Enabled());
}

TEST(ComponentReaders, TheEngineKindsAreRegistered) {
    for (const char* type :
         {"SpriteRenderer", "BoxCollider2D", "Canvas", "RectTransform", "Image", "Button", "Text"})
        EXPECT_NE(ComponentReaders::Find(type), nullptr) << type;
}

}  // namespace
}  // namespace velmora::testing
