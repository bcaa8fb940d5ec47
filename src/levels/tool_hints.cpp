/*
 * Guides the player to the right tool in two ways. When a tool is offered, a pictured hand travels
 * from it to the target; when a press lands on a movable tool whose collider is not enabled, the
 * tool shakes and a sound plays. Make builds the hints object with its hidden hand, and Of finds
 * it again by name, which is how the stages reach Offered. Update watches the presses, and both
 * animations are routines that advance frame by frame.
 */
#include "levels/tool_hints.h"

#include <algorithm>
#include <cmath>

#include "common/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(ToolHints, t) {
    t.Field("Target", &ToolHints::Target);
    t.Field("Hand", &ToolHints::Hand);
}

namespace {
constexpr const char* OBJECT_NAME = "ToolHints";
constexpr const char* HAND_ART = "art/common/pointing_hand.svg";
constexpr float HAND_SCALE = 0.7f;
// The hand picture's fingertip, from its middle, in world units at HAND_SCALE.
constexpr Vec3 FINGERTIP{-0.4f * HAND_SCALE, 1.18f * HAND_SCALE, 0};
constexpr int GESTURES = 2;
constexpr float SHOW_SECONDS = 0.2f, MOVE_SECONDS = 1.0f, HIDE_SECONDS = 0.25f;
constexpr float WIGGLE_SECONDS = 0.36f, WIGGLE_WIDTH = 0.1f, WIGGLES = 3;
constexpr float PICKED_UP = 0.3f;  // world units a tool moves when the child takes it

// Movable tools are known by their component's type name, so a new mover type must be added here,
// or its tools get neither hand nor shake.
bool Moves(const GameObject& o) {
    for (auto& c : o.Components()) {
        const std::string type = c->TypeName();
        if (type == "MoveTool" || type == "MoveToolEssentialOils") return true;
    }
    return false;
}

bool IsOffered(const GameObject& tool) {
    auto* box = tool.GetComponent<BoxCollider2D>();
    return box && box->Enabled();
}

void SetHandAlpha(GameObject& hand, float alpha) {
    if (auto* sprite = hand.GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
}

// Eases in and out: 0.25 becomes about 0.16, 0.5 stays 0.5 and 0.75 becomes about 0.84.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

ToolHints* ToolHints::Make(Engine& engine, GameObject* target) {
    GameObject* object = engine.ActiveScene().CreateObject(OBJECT_NAME);
    GameObject* hand = engine.ActiveScene().CreateObject("HintHand", object);
    auto* sprite = hand->AddComponent<SpriteRenderer>();
    sprite->sprite = HAND_ART;
    sprite->sortingLayer = "Effects";
    sprite->sortingOrder = 50;
    sprite->color.a = 0;
    hand->SetLocalScale({HAND_SCALE, HAND_SCALE, 1});
    hand->SetActive(false);
    auto* hints = object->AddComponent<ToolHints>();
    hints->Target = target;
    hints->Hand = hand;
    return hints;
}

ToolHints* ToolHints::Of(Engine& engine) {
    // Only root objects are searched, which fits Make: it creates the hints object without a
    // parent.
    for (const auto& root : engine.ActiveScene().Roots())
        if (root->Name() == OBJECT_NAME)
            if (auto* hints = root->GetComponent<ToolHints>()) return hints;
    return nullptr;
}

// The moving part of what was offered (a powder box's puff) is what the hand starts from.
void ToolHints::Offered(GameObject* offered) {
    GameObject* tool = nullptr;
    if (offered)
        offered->Visit([&tool](GameObject& part) {
            if (!tool && Moves(part)) tool = &part;
        });
    // The insertion fails for a tool already in the set, so a tool offered again gets no second
    // gesture.
    if (!tool || !shown.insert(tool).second) return;
    // One hand serves all tools, so a running gesture must stop before another moves it.
    StopRoutine(gesture);
    gesture = StartRoutine(Gesture(tool));
}

// From the tool to the target and again; it ends at once when the child takes the tool.
Routine ToolHints::Gesture(Ref<GameObject> tool) {
    GameObject* hand = Hand.Get();
    if (!hand || !tool) co_return;
    const Vec3 home = tool->Position();
    const Vec3 to = Target ? Target->Position() : Vec3{};
    // Distance is measured from where the tool stood at the start, so moving it more than 0.3
    // units ends the gesture, as does hiding it.
    auto taken = [&] {
        return !tool || !tool->ActiveInHierarchy() ||
               Vec3::Distance(tool->Position(), home) > PICKED_UP;
    };
    hand->SetActive(true);
    // An undisturbed round lasts 0.2 + 1.0 + 0.25 seconds, so both take about 2.9.
    for (int i = 0; i < GESTURES && !taken(); ++i) {
        const Vec3 from = tool->Position();
        // Subtracting the offset puts the fingertip, not the picture's middle, on the tool: the
        // middle lands 0.28 further in x and 0.826 lower in y.
        hand->SetPosition(from - FINGERTIP);
        for (float t = 0; t < SHOW_SECONDS && !taken(); t += Time().deltaTime) {
            SetHandAlpha(*hand, t / SHOW_SECONDS);
            co_await WaitForEndOfGameFrame{};
        }
        for (float t = 0; t < MOVE_SECONDS && !taken(); t += Time().deltaTime) {
            SetHandAlpha(*hand, 1);
            hand->SetPosition(from + (to - from) * Smooth(t / MOVE_SECONDS) - FINGERTIP);
            co_await WaitForEndOfGameFrame{};
        }
        for (float t = 0; t < HIDE_SECONDS && !taken(); t += Time().deltaTime) {
            SetHandAlpha(*hand, 1 - t / HIDE_SECONDS);
            co_await WaitForEndOfGameFrame{};
        }
    }
    SetHandAlpha(*hand, 0);
    hand->SetActive(false);
}

void ToolHints::Update() {
    const auto& press = GetEngine().WorldPressThisFrame();
    if (!press || wiggling) return;
    GameObject* picked = press->picked.Get();
    // Pressing an offered tool is an ordinary pick-up and needs no hint.
    if (picked && Moves(*picked) && IsOffered(*picked)) return;
    const Vec2 world = GetEngine().MainCamera().ScreenToWorld(press->screen);
    if (GameObject* tool = NotYetOfferedToolAt(world)) {
        if (SoundManager* sound = SoundManager::instance.Get())
            sound->PlayOneShotSound(SoundManager::NOT_YET_EFFECT);
        StartRoutine(Wiggle(tool));
    }
}

GameObject* ToolHints::NotYetOfferedToolAt(Vec2 world) {
    GameObject* found = nullptr;
    GetEngine().VisitLive([&](GameObject& o) {
        // The visit goes on after a match, so the first tool found is kept by skipping the rest.
        if (found || !Moves(o) || IsOffered(o)) return;
        auto* box = o.GetComponent<BoxCollider2D>();
        // The collider is off here, yet its box still gives the area to test the press against.
        if (box && box->WorldBox().Contains(world)) found = &o;
    });
    return found;
}

// A small shake on the spot, back exactly where it was.
Routine ToolHints::Wiggle(Ref<GameObject> tool) {
    wiggling = tool;
    const Vec3 rest = tool->Position();
    for (float t = 0; tool && t < WIGGLE_SECONDS; t += Time().deltaTime) {
        // Three full swings fit into 0.36 seconds while their width shrinks to nothing: the first
        // peak, at 0.03 seconds, is about 0.092 units.
        const float shake = std::sin(t / WIGGLE_SECONDS * WIGGLES * 2 * 3.14159265f);
        tool->SetPosition(rest + Vec3{WIGGLE_WIDTH * shake * (1 - t / WIGGLE_SECONDS), 0, 0});
        co_await WaitForEndOfGameFrame{};
    }
    if (tool) tool->SetPosition(rest);
    // Update ignores presses until this is cleared, which keeps a second shake from taking a
    // displaced position as its rest.
    wiggling = nullptr;
}

}  // namespace velmora
