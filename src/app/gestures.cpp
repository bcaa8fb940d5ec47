/*
 * Turns a gesture into pointer events with at least one game frame after each, so the game reacts
 * to every step before the next is sent. Down, Move and Up are the base; taps and drags are built
 * from them and share the last pointer position. Objects are checked before the press, so a
 * refused gesture sends no input. A drag steers by where the part really is, not by where the
 * pointer is, and lets go of the pointer on its failure paths too.
 */
#include "app/gestures.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

std::string PointText(Vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

std::string Unreachable(const std::string& what, const GameObject& object) {
    return what + ": " + object.Path() + " is not active";
}

}  // namespace

Vec2 ScreenCentre(Engine& engine, const GameObject& object) {
    return ScreenCentre(engine.MainCamera(), object);
}

void Gestures::Down(Vec2 point) {
    pointer = point;
    driver.PointerDownScreen(point);
    driver.Frames(1);
}

void Gestures::Move(Vec2 point) {
    pointer = point;
    driver.PointerMoveScreen(point);
    driver.Frames(1);
}

// Releases at the last position given to Down or Move, so one of them has to come first.
void Gestures::Up() {
    driver.PointerUpScreen(pointer);
    driver.Frames(1);
}

std::string Gestures::Tap(Vec2 point) {
    Down(point);
    Up();
    return {};
}

std::string Gestures::TapObject(GameObject& object) {
    if (!object.ActiveInHierarchy()) return Unreachable("tap", object);
    return Tap(ScreenCentre(engine, object));
}

// Stricter than TapObject: the object needs an enabled, interactable button that would really
// receive the press at its centre.
std::string Gestures::Click(GameObject& object) {
    if (!object.ActiveInHierarchy()) return Unreachable("click", object);
    auto* button = object.GetComponent<Button>();
    if (!button) return "click: " + object.Path() + " has no button";
    if (!button->Enabled() || !button->interactable)
        return "click: " + object.Path() + " is not interactable";
    Vec2 centre = ScreenCentre(engine, object);
    GameObject* hit = engine.Ui().HitTest(centre);
    // The topmost hit is often a child, such as a label, so the search climbs to the nearest
    // button above it. A different button, or none, means this one is covered.
    GameObject* hitButton = hit;
    while (hitButton && !hitButton->GetComponent<Button>()) hitButton = hitButton->Parent();
    if (hitButton != &object)
        return "click: " + object.Path() + " is covered at " + PointText(centre) + " by " +
               (hit ? hit->Path() : std::string("nothing that takes the pointer"));
    return Tap(centre);
}

std::string Gestures::Drag(GameObject& pressed, GameObject* part, GameObject* destination,
                           std::optional<Vec2> point, float holdSeconds) {
    if (!pressed.ActiveInHierarchy()) return Unreachable("drag", pressed);
    if (destination && !destination->ActiveInHierarchy()) return Unreachable("drag", *destination);
    // Frames run during the drag and the game may destroy either object meanwhile, so both are
    // held by references that can be tested again.
    Ref<GameObject> moved(part ? part : &pressed);
    Ref<GameObject> target(destination);
    // Worked out anew each time, so a moving destination is followed. If it disappears, the given
    // point is used, else the pointer's own position.
    auto goal = [&] { return target ? ScreenCentre(engine, *target) : point.value_or(pointer); };
    Down(ScreenCentre(engine, pressed));
    Vec2 remaining;
    for (int frame = 0; frame < APPROACH_FRAMES + SETTLE_FRAMES; ++frame) {
        if (!moved || !moved->ActiveInHierarchy()) {
            Up();
            return "drag: " +
                   (part ? std::string("the dragged part") : std::string("the dragged object")) +
                   " went away before it reached the destination";
        }
        remaining = goal() - ScreenCentre(engine, *moved);
        if (frame >= APPROACH_FRAMES && Length(remaining) <= REACH_TOLERANCE) break;
        // Dividing by the frames left gives even steps: at 100 px away the first frame moves
        // 100/10 = 10 px, the next 90/9 = 10 px. After the approach the whole remaining distance
        // is added, to pull in a part that lags.
        float share =
            frame < APPROACH_FRAMES ? 1.0f / static_cast<float>(APPROACH_FRAMES - frame) : 1.0f;
        Move(pointer + remaining * share);
    }
    if (Length(remaining) > REACH_TOLERANCE) {
        Up();
        return "drag: " + moved->Path() + " did not follow the pointer to " + PointText(goal()) +
               " (" + std::to_string(static_cast<int>(Length(remaining))) + " px away)";
    }
    // Small circles over the destination: a tool that reacts only while it moves keeps working.
    Vec2 centre = pointer;
    float radius = 0.01f * static_cast<float>(engine.MainCamera().ScreenHeight());
    int holdFrames = static_cast<int>(std::ceil(holdSeconds / FrameDriver::FRAME_SECONDS - 1e-4));
    for (int i = 1; i <= holdFrames; ++i) {
        // One circle takes 30 frames and starts at the centre. Halfway round it is two radii away:
        // on a 1080 px high screen, 21.6 px.
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 30.0f;
        Move(centre + Vec2{std::sin(angle), 1 - std::cos(angle)} * radius);
    }
    Up();
    return {};
}

}  // namespace velmora
