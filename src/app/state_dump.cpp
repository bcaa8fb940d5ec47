/*
 * Builds a JSON snapshot of the running game. DumpState writes the scene and clocks, visits the
 * objects in hierarchy order and calls DumpObject for each, then adds preferences and whatever the
 * providers return. Helpers add keys to an object's entry for the components it has, so a missing
 * key means a missing part. Fractional numbers written here are rounded, which keeps float noise
 * out of comparisons between dumps.
 */
#include "app/state_dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/handler_name.h"
#include "app/selector.h"
#include "platform/anim/anim_json.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/reflection.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

nlohmann::json Vec(Vec3 v) { return {Rounded(v.x), Rounded(v.y), Rounded(v.z)}; }
nlohmann::json Colour(Color c) { return {Rounded(c.r), Rounded(c.g), Rounded(c.b), Rounded(c.a)}; }

// Numbers in behaviour fields get the same rounding as the rest of the dump.
nlohmann::json RoundNumbers(nlohmann::json value) {
    // Integers, strings and booleans are returned as they are; arrays and objects are rounded item
    // by item, to any depth.
    if (value.is_number_float()) return Rounded(value.get<double>());
    if (value.is_array() || value.is_object())
        for (auto& item : value) item = RoundNumbers(item);
    return value;
}

// Components are written in a fixed order into shared keys. On an object with both a sprite
// renderer and an image, the image's sprite and colour replace the earlier ones; a canvas likewise
// replaces the sorting.
void AddLooks(GameObject& o, nlohmann::json& out) {
    if (auto* sr = o.GetComponent<SpriteRenderer>()) {
        out["sprite"] = sr->sprite;
        out["color"] = Colour(sr->color);
        out["sorting"] = {{"layer", sr->sortingLayer}, {"order", sr->sortingOrder}};
    }
    if (auto* image = o.GetComponent<Image>()) {
        out["sprite"] = image->sprite;
        Color drawn = image->color;
        // The alpha written is the one on screen, not the stored one: a colour alpha of 0.8 with a
        // fade of 0.5 gives 0.4.
        drawn.a *= image->FadeAlpha();
        out["color"] = Colour(drawn);
        out["image"] = {{"fillAmount", Rounded(image->FillAmount())}};
    }
    if (auto* canvas = o.GetComponent<Canvas>())
        out["sorting"] = {{"layer", canvas->sortingLayer}, {"order", canvas->sortingOrder}};
    if (auto* text = o.GetComponent<Text>()) out["text"] = text->text;
    if (auto* animator = o.GetComponent<Animator>())
        out["animator"] = RoundNumbers(WriteAnimatorState(*animator));
    if (auto* particles = o.GetComponent<ParticleSystem>())
        out["particles"] = RoundNumbers(WriteParticleState(*particles));
}

void AddInteraction(GameObject& o, nlohmann::json& out) {
    if (auto* col = o.GetComponent<Collider2D>())
        out["collider"] = {{"enabled", col->Enabled()}, {"trigger", col->isTrigger}};
    if (auto* button = o.GetComponent<Button>()) {
        nlohmann::json handlers = nlohmann::json::array();
        for (const ButtonBinding& b : button->bindings) {
            std::string name = HandlerNameWithArg(b);
            // A binding whose handler yields no name is still listed, with its method after
            // "(gone).", so the number of handlers matches the number of bindings.
            handlers.push_back(name.empty() ? "(gone)." + b.method : name);
        }
        out["button"] = {{"interactable", button->interactable}, {"handlers", handlers}};
    }
}

nlohmann::json Behaviours(GameObject& o) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& c : o.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        nlohmann::json fields = nlohmann::json::object();
        // A behaviour without reflection data is listed all the same, with an empty fields object.
        if (const TypeInfo* type = Reflection::Of(*b))
            for (const FieldInfo& f : type->fields) fields[f.name] = RoundNumbers(f.write(*b));
        list.push_back({{"type", b->TypeName()}, {"enabled", b->Enabled()}, {"fields", fields}});
    }
    return list;
}

}  // namespace

// Goes through text, because cutting to significant digits is a decimal operation: 1234567 prints
// as 1.23457e+06 and reads back as 1234570. Infinity and NaN become 0, since JSON has no number
// for them.
double Rounded(double value) {
    if (!std::isfinite(value)) return 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

nlohmann::json DumpObject(Engine& engine, GameObject& o) {
    nlohmann::json out = {{"path", o.Path()},
                          {"name", o.Name()},
                          {"tag", o.Tag()},
                          {"activeSelf", o.ActiveSelf()},
                          {"activeInHierarchy", o.ActiveInHierarchy()},
                          {"position", Vec(o.Position())},
                          {"scale", Vec(o.LocalScale())}};
    Rect r = ScreenRect(engine.MainCamera(), o);
    // The rectangle is left out when neither side is positive; one with a single positive side is
    // kept.
    if (r.w > 0 || r.h > 0)
        out["screenRect"] = {Rounded(r.x), Rounded(r.y), Rounded(r.w), Rounded(r.h)};
    AddLooks(o, out);
    AddInteraction(o, out);
    nlohmann::json behaviours = Behaviours(o);
    if (!behaviours.empty()) out["behaviours"] = behaviours;
    return out;
}

nlohmann::json DumpState(Engine& engine, const DumpProviders& providers) {
    const TimeState& t = engine.Time();
    SceneInfo scene = engine.Scenes().ActiveScene();
    // The two clocks are rounded to microseconds rather than by Rounded, whose six significant
    // digits would turn 12345.678 seconds into 12345.7 and hide the passing of single frames.
    nlohmann::json out = {{"scene", {{"name", scene.name}, {"number", scene.buildIndex}}},
                          {"frame", t.frameCount},
                          {"time", std::round(t.time * 1e6) / 1e6},
                          {"realTime", std::round(t.realTime * 1e6) / 1e6},
                          {"timeScale", Rounded(t.timeScale)}};
    nlohmann::json objects = nlohmann::json::array();
    // Inactive objects are included, so entries have to be told apart by activeInHierarchy and not
    // by their presence.
    VisitAllObjects(engine, [&](GameObject& o) { objects.push_back(DumpObject(engine, o)); });
    out["objects"] = std::move(objects);
    nlohmann::json prefs = nlohmann::json::object();
    // Preference values are copied without rounding.
    for (auto& [key, value] : engine.Prefs().All()) prefs[key] = value;
    out["prefs"] = std::move(prefs);
    if (providers.audio) out["audio"] = providers.audio();
    if (providers.ads) out["ads"] = providers.ads();
    if (providers.device) out["device"] = providers.device();
    return out;
}

}  // namespace velmora
