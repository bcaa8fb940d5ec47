/*
 * Turns presses, moves and releases into pointer calls on the frame driver, each followed by one
 * frame so that the game has reacted before the caller looks again. Click builds a tap from Down
 * and Up, once the button has passed its checks.
 */
#include "autoplay/finger.h"

#include "autoplay/scene_survey.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {

Vec2 TouchPoint(Engine& engine, const GameObject& object) {
    return ScreenCentre(engine.MainCamera(), object);
}

bool CloseCover(Engine& engine, Finger& finger) {
    GameObject* close = FindCloseButton(engine);
    return close && finger.Click(*close).empty();
}

void Finger::Down(Vec2 screen) {
    position = screen;
    down = true;
    driver.PointerDownScreen(screen);
    driver.Frames(1);
}

void Finger::MoveTo(Vec2 screen) {
    position = screen;
    driver.PointerMoveScreen(screen);
    driver.Frames(1);
}

void Finger::Up() {
    down = false;
    // The release lands where the finger last was, so a drag ends at its last MoveTo.
    driver.PointerUpScreen(position);
    driver.Frames(1);
}

std::string Finger::Click(GameObject& buttonObject) {
    if (!buttonObject.ActiveInHierarchy()) return buttonObject.Path() + " is not shown";
    auto* button = buttonObject.GetComponent<Button>();
    if (!button || !button->Enabled() || !button->interactable)
        return buttonObject.Path() + " cannot be pressed yet";
    Vec2 point = TouchPoint(engine, buttonObject);
    // The hit may be a label inside the button, so climb to the nearest Button; ending at another
    // one, or at none, means covered.
    GameObject* hit = engine.Ui().HitTest(point);
    while (hit && !hit->GetComponent<Button>()) hit = hit->Parent();
    if (hit != &buttonObject)
        return buttonObject.Path() + " is covered by " + (hit ? hit->Path() : "something");
    Down(point);
    Up();
    return {};
}

}  // namespace velmora
