// Scene-file readers of the animator and the particle system (and the examples in docs/anim.md),
// their checks against the scene in the content registry, and their state-dump writers.
#include "platform/anim/anim_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "anim_world.h"
#include "platform/anim/json_fields.h"
#include "platform/core/sprite_renderer.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// An entry without a "type" is read as an animator, which lets the fault table leave it out. The
// component is a throwaway: callers see just the result and the faults.
bool ReadEntry(const json& entry, std::vector<FieldError>& faults) {
    if (entry.value("type", "") == "ParticleSystem") {
        ParticleSystem system;
        return ReadParticleSystem(entry, system, faults);
    }
    Animator animator;
    return ReadAnimator(entry, animator, faults);
}

// Cuts the text between each json fence and the next closing fence and parses it. Text that is not
// valid JSON throws, which fails the calling test.
std::vector<json> DocExamples() {
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/docs/anim.md");
    std::stringstream text;
    text << file.rdbuf();
    std::string doc = text.str();
    std::vector<json> out;
    for (size_t at = doc.find("```json\n"); at != std::string::npos;
         at = doc.find("```json\n", at)) {
        // The opening fence with its line break is 8 characters long. Moving 3 past the closing
        // fence afterwards keeps the search from meeting the same block again.
        size_t start = at + 8, end = doc.find("```", start);
        out.push_back(json::parse(doc.substr(start, end - start)));
        at = end + 3;
    }
    return out;
}

TEST(AnimJson, EveryExampleOfTheDocsReads) {
    auto examples = DocExamples();
    // Guards against an empty pass: if the document cannot be opened the list is empty and the
    // loop below would check nothing.
    ASSERT_GE(examples.size(), 5u);
    for (const json& example : examples) {
        std::vector<FieldError> faults;
        EXPECT_TRUE(ReadEntry(example, faults)) << example.dump() << "\n" << JoinFaults(faults);
    }
}

// The fading sign of the docs: shown, faded out by its trigger, then switched off.
TEST(AnimJson, TheFadeExampleOfTheDocsFadesThenSwitchesItsObjectOff) {
    json fade;
    for (const json& example : DocExamples())
        if (example.contains("triggers") && example["triggers"][0]["trigger"] == "FadeOut")
            fade = example;
    // A default json is null, so this stops the test when no example has FadeOut as its first
    // trigger.
    ASSERT_FALSE(fade.is_null());
    AnimWorld w;
    SpriteRenderer* sprite = nullptr;
    std::string error;
    // An ASSERT returns from the function it stands in, here the builder lambda, which must
    // therefore return void. On failure the rest of the test still runs.
    w.Load([&](Scene& s) {
        GameObject* sign = s.CreateObject("Sign");
        sprite = sign->AddComponent<SpriteRenderer>();
        ASSERT_TRUE(ReadAnimator(fade, *sign->AddComponent<Animator>(), error)) << error;
    });
    // Half a second without the trigger shows that the sign does not fade by itself.
    w.driver.Frames(30);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    w.root->GetComponent<Animator>()->SetTrigger("FadeOut");
    // Fifteen frames are 0.25 s, and half the alpha is gone, as in a linear fade of 0.5 s. One
    // frame of such a fade changes alpha by about 0.033, so the tolerance of 0.02 is tighter than
    // a frame.
    w.driver.Frames(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    EXPECT_TRUE(w.root->ActiveSelf()) << "still shown while it fades";
    // With these, 31 frames have run since the trigger, one more than the 30 that half a second
    // takes, so the switch-off has had its frame.
    w.driver.Frames(16);
    EXPECT_FALSE(w.root->ActiveSelf());
}

TEST(AnimJson, AnimatorFieldsLandWhereTheyBelong) {
    Animator animator;
    std::string error;
    // Keys and events are written out of time order on purpose, so that the checks below can see
    // the reader sort them. The default names the second clip, which shows that it is not simply
    // the first one taken.
    ASSERT_TRUE(ReadAnimator(json::parse(R"({"type": "Animator", "default": "B", "speed": 2,
        "updateMode": "unscaled", "enabled": false,
        "clips": [{"name": "A", "length": 2, "loop": true,
                   "tracks": [{"target": "Hands/Left", "property": "color.a", "interpolation": "step",
                               "keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]},
                              {"property": "localPosition", "keys": [{"time": 0, "value": [1, 2]}]}],
                   "events": [{"time": 1.5, "method": "Say", "arg": "x"}, {"time": 0.5, "method": "Level", "arg": 0.5},
                              {"time": 1, "method": "Count", "arg": 4}]},
                  {"name": "B", "length": 1}],
        "triggers": [{"trigger": "Go", "clip": "A", "next": "B"}]})"),
                             animator, error))
        << error;
    EXPECT_EQ(animator.defaultClip, "B");
    EXPECT_EQ(animator.speed, 2);
    EXPECT_EQ(animator.updateMode, Animator::UpdateMode::UnscaledTime);
    EXPECT_FALSE(animator.Enabled());
    const AnimationClip& a = animator.clips[0];
    EXPECT_TRUE(a.loop);
    const AnimationTrack& fade = a.tracks[0];
    EXPECT_EQ(fade.target, "Hands/Left");
    EXPECT_EQ(fade.property, TrackProperty::Color);
    // "color.a" becomes the colour property plus a channel range: it starts at 3, counting r, g,
    // b, a from 0, and is one channel wide, so r, g and b are left out of the track.
    EXPECT_EQ(fade.firstChannel, 3);
    EXPECT_EQ(fade.channelCount, 1);
    EXPECT_EQ(fade.interpolation, Interpolation::Step);
    EXPECT_EQ(fade.keys[0].time, 0) << "keys are put in time order";
    EXPECT_EQ(a.tracks[1].channelCount, 2) << "[x, y] leaves z alone";
    // In time order the events are Level at 0.5, Count at 1 and Say at 1.5. Their arguments are
    // expected as a float, an int and a string, following the kind of JSON value given.
    EXPECT_EQ(a.events[0].arg, MethodArg(0.5f)) << "events are put in time order";
    EXPECT_EQ(a.events[1].arg, MethodArg(4));
    EXPECT_EQ(a.events[2].arg, MethodArg(std::string("x")));
    EXPECT_EQ(animator.triggers[0].next, "B");
}

TEST(AnimJson, FaultsAreAllReportedByPathAndLeaveTheComponentAlone) {
    // The faults are compared by position, so each case must list them in the order the reader
    // reports them, not in the order of the JSON text.
    struct Case {
        const char* entry;
        std::vector<std::pair<std::string, std::string>> faults;  // key, part of the message
    };
    // Paths count list entries from 0. One fault does not end the read: a single entry can give
    // several. Names that refer to clips are reported after the plain fields, so the missing
    // default "B" follows speed and updateMode although it stands first in its entry. Limits can
    // depend on other fields: a burst at time 1 is already outside a cycle of duration 1, and a
    // key at time 2 is outside a clip of length 1.
    const Case cases[] = {
        {R"({"clips": [{"name": "A", "lenght": 1}]})", {{"clips/0/lenght", "unknown key"}}},
        {R"({"clips": [{"name": "A", "length": 0}, {"name": "A", "length": 1}]})",
         {{"clips/0/length", "0.001 to 3600"}, {"clips/1", "a second entry named \"A\""}}},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "rotation", "keys": []}]}]})",
         {{"clips/0/tracks/0/property", "unknown property \"rotation\""},
          {"clips/0/tracks/0/keys", "at least one"}}},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "localScale",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [1, 1]}]}]}]})",
         {{"clips/0/tracks/0/keys/1/time", "outside the clip"},
          {"clips/0/tracks/0/keys/1/value", "expected 3 numbers"}}},
        {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]}]})",
         {{"clips/0/tracks/0/keys/0/value", "true or false"}}},
        {R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 0.5, "arg": [1]}]}]})",
         {{"clips/0/events/0/method", "missing"},
          {"clips/0/events/0/arg", "a number or a string"}}},
        {R"({"default": "B", "speed": -1, "updateMode": "fast", "clips": [{"name": "A", "length": 1}],
             "triggers": [{"trigger": "Go", "clip": "C", "next": "D"}]})",
         {{"speed", "0 to 100"},
          {"updateMode", "\"normal\" or \"unscaled\""},
          {"default", "no clip \"B\""},
          {"triggers/0/clip", "no clip \"C\""},
          {"triggers/0/next", "no clip \"D\""}}},
        {R"({"type": "ParticleSystem", "duration": 1, "bursts": [{"time": 1, "count": -2}],
             "startLifetime": [2, 1], "rateOverTime": -1, "materials": ["a.svg", 3], "order": 1.5})",
         {{"rateOverTime", "0 or more"},
          {"startLifetime", "min is above max"},
          {"materials/1", "sprite path"},
          {"order", "whole number"},
          {"bursts/0/time", "outside the cycle"},
          {"bursts/0/count", "from 0"}}},
        {R"({"type": "ParticleSystem", "startLifetime": 0, "startColor": "red", "spread": "wide"})",
         {{"startLifetime", "more than 0"}, {"startColor", ""}, {"spread", "a number"}}},
        // Values that would take all of the memory or the frame.
        {R"({"type": "ParticleSystem", "maxParticles": 2147483647, "duration": 1e30,
             "rateOverTime": 1e9, "startLifetime": [1, 1e30], "startSpeed": [-1e30, 1],
             "startSize": 1e20, "radius": -1e9, "bursts": [{"time": 0, "count": 2147483647}]})",
         {{"duration", "at most 3600"},
          {"rateOverTime", "at most 10000"},
          {"maxParticles", "at most 10000"},
          {"startLifetime", "at most 600"},
          {"startSpeed", "at most 10000"},
          {"startSize", "at most 10000"},
          {"radius", "at most 10000"},
          {"bursts/0/count", "at most 10000"}}},
        {R"({"type": "ParticleSystem", "duration": 1e-30})", {{"duration", "at least 0.01"}}},
        {R"({"speed": 1e30, "clips": [{"name": "A", "length": 1e-30}, {"name": "B", "length": 1e9}]})",
         {{"speed", "0 to 100"},
          {"clips/0/length", "0.001 to 3600"},
          {"clips/1/length", "0.001 to 3600"}}},
    };
    for (const Case& c : cases) {
        json entry = json::parse(c.entry);
        std::vector<FieldError> faults;
        EXPECT_FALSE(ReadEntry(entry, faults)) << c.entry;
        // Equal sizes are required before both lists are indexed together below. This also catches
        // a fault the case did not expect. As an ASSERT it ends the whole test, so later cases do
        // not run after a mismatch.
        ASSERT_EQ(faults.size(), c.faults.size()) << c.entry << "\n" << JoinFaults(faults);
        for (size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].key, c.faults[i].first) << c.entry;
            EXPECT_THAT(faults[i].message, HasSubstr(c.faults[i].second)) << c.entry;
        }
    }
    Animator animator;
    // Gives the component a clip of its own before the failing read, so that a reader which
    // cleared or half filled it would be noticed.
    animator.clips = {{"Kept", 1, false, {}, {}}};
    std::string error;
    EXPECT_FALSE(ReadAnimator(json::parse(R"({"clips": [{"name": "New", "length": -1}]})"),
                              animator, error));
    // This form of the reader returns the faults as text, with the key and the message joined by a
    // colon and a space.
    EXPECT_EQ(error, "clips/0/length: expected 0.001 to 3600 seconds");
    EXPECT_EQ(animator.clips[0].name, "Kept");
}

// The registry's readers check what only the scene knows: children, files, methods, layers.
TEST(AnimJson, TheContentRegistryChecksTargetsFilesMethodsAndLayers) {
    Engine engine;
    GameObject hands(engine, nullptr, "Hands");
    // The probe supplies the methods the events below are checked against: Tap takes nothing,
    // Count an int and Level a float.
    hands.AddComponent<EventProbe>();
    std::vector<std::string> layers{"Default", "Effects"};
    ReadContext context;
    context.contentDir = std::string(VELMORA_SOURCE_DIR) + "/content";
    // The context holds only a pointer to the local list, so the list has to stay alive for as
    // long as the readers use the context.
    context.sortingLayers = &layers;
    const ComponentReader* animatorReader = ComponentReaders::Find("Animator");
    const ComponentReader* particleReader = ComponentReaders::Find("ParticleSystem");
    ASSERT_TRUE(animatorReader && particleReader);

    // Good and bad entries are mixed. "Left" is no child of this object, the second picture is
    // missing, Count is given a string and Tapp is not a method. Tap without an argument and Level
    // with the whole number 1 are fine, so an int is accepted where a float is wanted.
    auto faults =
        (*animatorReader)(json::parse(R"({"type": "Animator", "clips": [{"name": "A", "length": 1,
        "tracks": [{"target": "Left", "property": "sprite", "keys": [{"time": 0, "value": "art/feet/massage_hands_1.svg"},
                                                                      {"time": 0.5, "value": "art/none.svg"}]}],
        "events": [{"time": 0, "method": "Tap"}, {"time": 0.1, "method": "Count", "arg": "x"},
                   {"time": 0.2, "method": "Level", "arg": 1}, {"time": 0.3, "method": "Tapp"}]}]})"),
                          context, hands);
    std::vector<std::string> keys;
    for (auto& f : faults) keys.push_back(f.key + ": " + f.message);
    // ElementsAre wants exactly these faults in this order, so it also proves that the good key
    // and the good events raise none.
    EXPECT_THAT(keys, ::testing::ElementsAre(
                          HasSubstr("clips/0/tracks/0/target: no object \"Left\""),
                          HasSubstr("clips/0/tracks/0/keys/1/value: no file"),
                          HasSubstr("clips/0/events/1/method: EventProbe.Count takes an int"),
                          HasSubstr("clips/0/events/3/method: no behaviour")));
    // The animator is on the object even though its entry had faults.
    ASSERT_NE(hands.GetComponent<Animator>(), nullptr);

    // Both the single material and the first of the list exist, so only the second list entry is
    // reported. "Front" is not among the two layers of the context.
    faults = (*particleReader)(
        json::parse(R"({"type": "ParticleSystem", "material": "art/common/particle_bubble.svg",
        "materials": ["art/common/particle_star.svg", "art/common/nothing.svg"], "layer": "Front"})"),
        context, hands);
    keys.clear();
    for (auto& f : faults) keys.push_back(f.key + ": " + f.message);
    EXPECT_THAT(keys, ::testing::ElementsAre(HasSubstr("materials/1: no file"),
                                             HasSubstr("layer: no sorting layer")));
}

TEST(AnimJson, StateDumpsShowClipTimeAndParticles) {
    AnimWorld w;
    Animator* animator = nullptr;
    ParticleSystem* system = nullptr;
    w.Load([&](Scene& s) {
        GameObject* o = s.CreateObject("Fish");
        animator = o->AddComponent<Animator>();
        // No default clip is set, yet "Swim" is expected to play, so the only clip starts without
        // being named.
        animator->clips = {{"Swim", 2, true, {}, {}}};
        animator->triggers = {{"Eat", "Swim", ""}};
        system = o->AddComponent<ParticleSystem>();
        system->sortingLayer = "Effects";
        system->sortingOrder = 3;
    });
    // Sixty frames are one second: half of the two-second clip, and ten particles at the default
    // rate, none of which has run out yet.
    w.driver.Frames(60);
    // No frame runs between this and the dump, so the trigger is still waiting and shows up as
    // pending.
    animator->SetTrigger("Eat");
    json a = WriteAnimatorState(*animator);
    EXPECT_EQ(a["clip"], "Swim");
    EXPECT_NEAR(a["normalizedTime"].get<float>(), 0.5f, 1e-4);
    EXPECT_EQ(a["updateMode"], "normal");
    EXPECT_EQ(a["pendingTriggers"], json::array({"Eat"}));
    json p = WriteParticleState(*system);
    EXPECT_EQ(p["particles"], 10);
    EXPECT_EQ(p["emitting"], true);
    EXPECT_EQ(p["sorting"], json({{"layer", "Effects"}, {"order", 3}}));
}

}  // namespace
}  // namespace velmora::testing
