// What the page's end-to-end tests ask the running game (tests/web/): whether a condition of the
// script language holds ("scene == StartScene", "Bar.fill > 0.5", "pref LevelUnloced == 2") and
// where an object is on the canvas, in canvas pixels, so the test can touch it as a child would,
// and which voices sound.
// The one change it makes is the script language's "pref set", for a test that starts at a later
// level, as the headless runner's scenarios do.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/condition.h"
#include "app/page_probe.h"
#include "app/selector.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/ui_layout.h"

namespace velmora {

namespace {

Engine* ProbedEngine = nullptr;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

nlohmann::json Until(Engine& engine, const std::string& text) {
    ConditionParse parsed = ParseCondition(Words(text));
    if (!parsed.error.empty()) return {{"error", parsed.error}};
    ConditionResult result = Evaluate(engine, parsed.condition);
    return {{"holds", result.holds}, {"why", result.why}};
}

// part, when given, is looked for among the object and its descendants only.
nlohmann::json Where(Engine& engine, const std::string& selector, const std::string& part) {
    SelectorMatch match = FindObject(engine, selector);
    if (match.object && !part.empty()) match = FindObjectUnder(*match.object, part);
    if (!match.object) return {{"error", match.error}};
    Vec2 p = ScreenCentre(engine.MainCamera(), *match.object);
    return {{"x", p.x}, {"y", p.y}};
}

// The part of the user interface a finger at the canvas point would press; "" when the finger
// would reach the world below it.
nlohmann::json Hit(Engine& engine, const nlohmann::json& point) {
    GameObject* ui = engine.Ui().HitTest({point.at(0).get<float>(), point.at(1).get<float>()});
    return {{"ui", ui ? ui->Path() : ""}};
}

// The voices that have not ended, oldest first: each one's clip, whether it loops, and whether
// it still waits for its clip's file (the sounds arrive after the splash); whether the device
// is the silent one (no sound card in the browser), and whether it holds every voice (the page
// is hidden).
nlohmann::json Voices(Engine& engine) {
    nlohmann::json voices = nlohmann::json::array();
    AudioDevice* device = engine.Service<AudioDevice>();
    if (!device) return {{"voices", voices}, {"silent", true}};
    for (const VoiceInfo& v : device->Voices())
        voices.push_back(
            {{"clip", device->ClipPath(v.clip)}, {"loop", v.loop}, {"waiting", v.waiting}});
    return {{"voices", voices}, {"silent", device->IsSilent()}, {"held", device->AllHeld()}};
}

}  // namespace

void ProbeEngine(Engine& engine) { ProbedEngine = &engine; }

}  // namespace velmora

// request: {"until": CONDITION}, {"where": SELECTOR[, "part": SELECTOR]}, {"hit": [X, Y]},
// {"pref": KEY, "value": INTEGER} or {"voices": true}; the answer is JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe(const char* request) {
    static std::string answer;
    nlohmann::json reply;
    nlohmann::json asked = nlohmann::json::parse(request, nullptr, false);
    using namespace velmora;
    if (!ProbedEngine) {
        reply = {{"error", "the game is not running"}};
    } else if (asked.is_object() && asked.contains("until")) {
        reply = Until(*ProbedEngine, asked["until"].get<std::string>());
    } else if (asked.is_object() && asked.contains("where")) {
        reply = Where(*ProbedEngine, asked["where"].get<std::string>(), asked.value("part", ""));
    } else if (asked.is_object() && asked.contains("pref") && asked["value"].is_number_integer()) {
        ProbedEngine->Prefs().SetInt(asked["pref"].get<std::string>(), asked["value"].get<int>());
        reply = {{"set", true}};
    } else if (asked.is_object() && asked.contains("hit")) {
        reply = Hit(*ProbedEngine, asked["hit"]);
    } else if (asked.is_object() && asked.contains("voices")) {
        reply = Voices(*ProbedEngine);
    } else {
        reply = {{"error",
                  "ask {\"until\": ...}, {\"where\": ...}, {\"hit\": [x, y]}, "
                  "{\"pref\": ...} or {\"voices\": true}"}};
    }
    answer = reply.dump();
    return answer.c_str();
}
