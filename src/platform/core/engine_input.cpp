// The frame's physics steps and pointer events.
#include <tuple>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

constexpr int MAX_STEPS_PER_FRAME = 8;  // a long stall does not turn into a burst of steps

// Counts a Canvas on the object itself as well as on any of its parents.
bool UnderCanvas(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

enum class PointerEvent { Down, Drag, Up };

void SendPointer(GameObject* target, PointerEvent event) {
    if (!target) return;
    // A copy, since a hook may add or remove components. The enabled check runs just before each
    // call, so one hook can keep the event from the next behaviour.
    for (auto& c : std::vector(target->Components())) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->IsActiveAndEnabled()) continue;
        switch (event) {
            case PointerEvent::Down:
                b->OnPointerDown();
                break;
            case PointerEvent::Drag:
                b->OnPointerDrag();
                break;
            case PointerEvent::Up:
                b->OnPointerUp();
                break;
        }
    }
}

}  // namespace

std::vector<Collider2D*> Engine::LiveColliders() {
    std::vector<Collider2D*> out;
    VisitLive([&out](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->Enabled())
                out.push_back(col);
    });
    return out;
}

void Engine::RunPhysics() {
    physicsClock += time.deltaTime;
    int steps = 0;
    // Whole steps are taken out and the rest is kept: 0.05 s gives two steps and leaves about 0.01
    // s. The small tolerance keeps rounding from delaying a step that is due.
    while (physicsClock + 1e-9 >= TimeState::FIXED_STEP) {
        physicsClock -= TimeState::FIXED_STEP;
        // Steps past the limit still leave the clock but are not simulated: a 1 s stall runs 8 of
        // its 50 steps. Colliders are gathered anew for each step, so changes made by the one
        // before count.
        if (steps++ < MAX_STEPS_PER_FRAME) physics.Step(LiveColliders());
    }
}

// The front-most enabled collider under the pointer: highest sorting layer, then order, then
// the later in hierarchy order (drawn last).
GameObject* Engine::PickWorldObject(Vec2 screen) {
    Vec2 world = camera.ScreenToWorld(screen);
    GameObject* best = nullptr;
    std::tuple<int, int, int> bestKey{-1, 0, 0};
    int index = 0;
    for (Collider2D* col : LiveColliders()) {
        ++index;
        GameObject* o = col->gameObject();
        // Objects under a canvas belong to the user interface, which was offered the press first.
        if (UnderCanvas(*o) || !PressableBox(*col).Contains(world)) continue;
        auto* sr = o->GetComponent<SpriteRenderer>();
        // Keys compare left to right: layer 1 with order 0 beats layer 0 with order 50. Without a
        // sprite the layer is -1, behind every sprite.
        std::tuple<int, int, int> key{sr ? SortingLayerIndex(sr->sortingLayer) : -1,
                                      sr ? sr->sortingOrder : 0, index};
        if (!best || key > bestKey) {
            best = o;
            bestKey = key;
        }
    }
    return best;
}

// A collider's box, grown about its middle to the user interface's minimum press size each way.
Rect Engine::PressableBox(const Collider2D& collider) const {
    // The division turns pixels into world units: 54 pixels at 108 per unit is 0.5.
    return collider.WorldBox().GrownTo(uiInput.MinimumPress() / camera.PixelsPerWorldUnit());
}

void Engine::ReleasePointer() {
    GameObject* held = pressed.Get();
    // Cleared before the hooks run, so a hook that calls this again sends no second release, and
    // the finger's later lift finds no target.
    pressed = nullptr;
    SendPointer(held, PointerEvent::Up);
}

void Engine::RunPointer() {
    Input::Event event;
    bool pressedThisFrame = false;
    worldPress.reset();
    // Takes all waiting events, so a press and release within one frame both arrive, in order.
    while (input.NextEvent(event)) {
        switch (event.kind) {
            case Input::EventKind::Down:
                pressed = nullptr;
                pressedThisFrame = true;
                // A press the user interface takes leaves pressed and worldPress empty, so the
                // world gets no drag or release from it.
                if (uiInput.Handle(event.kind, event.position)) break;
                pressed = PickWorldObject(event.position);
                // Recorded before the hooks, so OnPointerDown can already read it.
                worldPress = WorldPress{event.position, pressed};
                SendPointer(pressed.Get(), PointerEvent::Down);
                break;
            case Input::EventKind::Move:
                uiInput.Handle(event.kind, event.position);
                break;
            case Input::EventKind::Up:
                uiInput.Handle(event.kind, event.position);
                // Goes to the object that was pressed, wherever the pointer is now.
                SendPointer(pressed.Get(), PointerEvent::Up);
                pressed = nullptr;
                break;
        }
    }
    if (input.PointerHeld() && !pressedThisFrame) SendPointer(pressed.Get(), PointerEvent::Drag);
}

}  // namespace velmora
