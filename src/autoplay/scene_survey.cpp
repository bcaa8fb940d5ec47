/*
 * Reads the running scene for the built-in player: which buttons can be pressed, which tool is on
 * offer, where the feet are and whether they have changed. It keeps no state, so an answer holds
 * for the moment of the call, and LevelPlayer wraps the tool, part, feet and bar it keeps across
 * frames in Ref. A level first asks whether there are tools at all and then finds the feet. After
 * that it goes round from the offered tool to its working part, the spots to rub and the look of
 * the feet, until the next-level button is usable.
 */
#include "autoplay/scene_survey.h"

#include <algorithm>

#include "levels/blink_animation.h"
#include "levels/essential_oils/move_tool_essential_oils.h"
#include "levels/move_tool.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

bool ColliderOn(const GameObject& object) {
    auto* box = object.GetComponent<Collider2D>();
    return box && box->Enabled();
}

// A tool's pulse sits on the tool, its parent or its first child (as the tools stop it).
BlinkAnimation* PulseOf(const GameObject& tool) {
    if (auto* own = tool.GetComponent<BlinkAnimation>()) return own;
    if (tool.Parent())
        if (auto* parent = tool.Parent()->GetComponent<BlinkAnimation>()) return parent;
    GameObject* first = tool.Child(0);
    return first ? first->GetComponent<BlinkAnimation>() : nullptr;
}

// A tool the player drags: the common one, or the oil bottles that open while held.
bool IsDraggable(const GameObject& object) {
    return object.GetComponent<MoveTool>() || object.GetComponent<MoveToolEssentialOils>();
}

// Looks at the object and then up its parents, so a collider deep inside a tool is not taken for
// the feet or for a spot on them.
bool IsToolOrPart(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (IsDraggable(*o)) return true;
    return false;
}

Vec2 Middle(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
float Area(const Rect& r) { return r.w * r.h; }

}  // namespace

std::vector<std::string> BoundHandlers(const GameObject& object) {
    std::vector<std::string> names;
    if (auto* button = object.GetComponent<Button>())
        for (const ButtonBinding& b : button->bindings)
            if (Behaviour* target = b.target.Get())
                names.push_back(target->TypeName() + "." + b.method);
    return names;
}

GameObject* FindButton(Engine& engine, const std::string& handler) {
    GameObject* found = nullptr;
    engine.VisitLive([&](GameObject& o) {
        // The first active match wins; whether it can be pressed is left to IsUsable.
        if (found || !o.ActiveInHierarchy()) return;
        for (const std::string& name : BoundHandlers(o))
            if (name == handler) found = &o;
    });
    return found;
}

// Takes null, so a FindButton result can be passed straight in.
bool IsUsable(const GameObject* buttonObject) {
    if (!buttonObject || !buttonObject->ActiveInHierarchy()) return false;
    auto* button = buttonObject->GetComponent<Button>();
    return button && button->Enabled() && button->interactable;
}

GameObject* FindCloseButton(Engine& engine) {
    GameObject* close = nullptr;
    engine.VisitLive([&](GameObject& o) {
        if (!close && o.Name() == "Close" && IsUsable(&o)) close = &o;
    });
    return close;
}

bool IsPulsing(const GameObject& tool) {
    BlinkAnimation* pulse = PulseOf(tool);
    // A stopped pulse stays enabled at its rest scale; a running one is off it almost always.
    return pulse && pulse->IsActiveAndEnabled() &&
           pulse->gameObject()->LocalScale() != pulse->myScale;
}

GameObject* OfferedTool(Engine& engine) {
    std::vector<GameObject*> ready;
    GameObject* pulsing = nullptr;
    engine.VisitLive([&](GameObject& o) {
        if (!o.ActiveInHierarchy() || !IsDraggable(o) || !ColliderOn(o)) return;
        ready.push_back(&o);
        if (!pulsing && IsPulsing(o)) pulsing = &o;
    });
    if (pulsing) return pulsing;
    // With no pulse, a lone ready tool counts as offered. Two or more give null, and WaitForOffer
    // keeps waiting.
    return ready.size() == 1 ? ready.front() : nullptr;
}

bool HasTools(Engine& engine) {
    bool found = false;
    // Neither activity nor the collider is tested here, unlike in OfferedTool: a tool not yet
    // ready still makes this a tool level.
    for (const auto& root : engine.ActiveScene().Roots())
        root->Visit([&](GameObject& o) { found = found || IsDraggable(o); });
    return found;
}

GameObject* WorkingPart(GameObject& tool) {
    GameObject* part = nullptr;
    for (const auto& child : tool.Children())
        child->Visit([&](GameObject& o) {
            if (!part && o.ActiveInHierarchy() && ColliderOn(o) && !IsDraggable(o)) part = &o;
        });
    // Falling back to the tool itself makes the offset between pivot and part in Work zero.
    return part ? part : &tool;
}

GameObject* FindFeet(Engine& engine, const std::string& behaviourType) {
    GameObject* best = nullptr;
    float bestArea = 0;
    engine.VisitLive([&](GameObject& o) {
        if (!o.ActiveInHierarchy()) return;
        if (!behaviourType.empty()) {
            for (const auto& c : o.Components())
                if (!best && c->TypeName() == behaviourType) best = &o;
            // With a type given, size is never considered: no match means null, which PlayByTaps
            // waits on.
            return;
        }
        auto* box = o.GetComponent<Collider2D>();
        if (!box || !box->Enabled() || !box->isTrigger || CanvasOf(o) || IsToolOrPart(o)) return;
        // Strictly larger, so the first of equal triggers stays and one without area is never
        // chosen.
        if (float area = Area(box->WorldBox()); area > bestArea) best = &o, bestArea = area;
    });
    return best;
}

Image* FindBar(Engine& engine) {
    Image* bar = nullptr;
    engine.VisitLive([&](GameObject& o) {
        auto* image = o.GetComponent<Image>();
        if (!bar && image && image->type == Image::Type::Filled && o.ActiveInHierarchy())
            bar = image;
    });
    return bar;
}

std::vector<Vec2> Spots(Engine& engine, GameObject& feet) {
    auto* feetBox = feet.GetComponent<Collider2D>();
    if (!feetBox) return {{feet.Position().x, feet.Position().y}};
    Rect area = feetBox->WorldBox();
    // The middle goes in first, so the list is never empty; Work indexes it and divides by its
    // size.
    std::vector<Vec2> spots{Middle(area)};
    engine.VisitLive([&](GameObject& o) {
        if (&o == &feet || !o.ActiveInHierarchy() || CanvasOf(o) || IsToolOrPart(o) ||
            !ColliderOn(o))
            return;
        Rect r = o.GetComponent<Collider2D>()->WorldBox();
        // Feet of 4 by 2 have area 8: a 1 by 1 collider centred inside them is a spot, a 2 by 2
        // one is not, as 4 is not below 4.
        if (Area(r) < Area(area) * 0.5f && area.Contains(Middle(r))) spots.push_back(Middle(r));
    });
    return spots;
}

// Nearest first; empty when no active spot has the tag, and Work then uses Spots.
std::vector<Vec2> TaggedSpots(Engine& engine, const std::string& tag, Vec2 from) {
    std::vector<Vec2> spots;
    engine.VisitLive([&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.Tag() == tag && ColliderOn(o))
            spots.push_back(Middle(o.GetComponent<Collider2D>()->WorldBox()));
    });
    // The squared distance sorts the same without a root: from (0, 0), (1, 1) gives 2 and comes
    // before (3, 4) with 25.
    auto distance = [&](Vec2 p) {
        return (p.x - from.x) * (p.x - from.x) + (p.y - from.y) * (p.y - from.y);
    };
    // std::sort rather than std::ranges::sort: the browser build's libc++ 13 lacks the latter.
    std::sort(spots.begin(), spots.end(),
              [&](Vec2 a, Vec2 b) { return distance(a) < distance(b); });
    return spots;
}

// A number to compare with an earlier one, not a measure: Work moves to another spot when it and
// the bar stay the same too long.
float FeetLook(GameObject& feet) {
    float sum = 0;
    feet.Visit([&](GameObject& o) {
        if (auto* sprite = o.GetComponent<SpriteRenderer>(); sprite && o.ActiveInHierarchy())
            sum += sprite->color.a + 1;
    });
    return sum;
}

}  // namespace velmora
