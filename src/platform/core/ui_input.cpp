/*
 * Turns pointer events into UI presses and button clicks. Down remembers the interactable button
 * under the point, and Up clicks it only if the same button is found there again. Both go through
 * ButtonAt, which climbs the parents of the front-most image that HitTest finds, so a press on a
 * button's picture or label image counts for the button.
 */
#include "platform/core/ui_input.h"

#include <algorithm>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {

GameObject* UiInput::HitTest(Vec2 screen) {
    // Canvases sort by layer and order; inside one, later in hierarchy order is in front.
    GameObject* best = nullptr;
    std::tuple<int, int, int> bestKey{0, 0, 0};
    int index = 0;
    engine.VisitLive([&](GameObject& o) {
        // Counts objects that are skipped below too, so the index is the place in visiting order.
        ++index;
        auto* image = o.GetComponent<Image>();
        if (!image || !image->Enabled() || !image->raycastTarget) return;
        const GameObject* canvasObject = CanvasOf(o);
        if (!canvasObject) return;
        Rect r = ScreenRect(engine.MainCamera(), o);
        const bool small = o.GetComponent<Button>() && (r.w < minimumPress || r.h < minimumPress);
        if (!(small ? r.GrownTo(minimumPress) : r).Contains(screen)) return;
        // A button smaller than a finger takes the whole of its finger-sized square.
        if (!small && alphaAt && image->alphaHitTestMinimumThreshold > 0 &&
            !image->sprite.empty()) {
            // Position within the rectangle as fractions: x 150 in one that starts at 100 and is
            // 200 wide gives u 0.25.
            float u = (screen.x - r.x) / r.w, v = (screen.y - r.y) / r.h;
            if (alphaAt(image->sprite, u, v) < image->alphaHitTestMinimumThreshold) return;
        }
        auto* canvas = canvasObject->GetComponent<Canvas>();
        std::tuple<int, int, int> key{engine.SortingLayerIndex(canvas->sortingLayer),
                                      canvas->sortingOrder, index};
        // Compares layer first, then order, then index. Without the test on best, a first hit with
        // a negative sorting order would lose to the initial zeros.
        if (!best || key > bestKey) {
            best = &o;
            bestKey = key;
        }
    });
    return best;
}

Rect UiInput::PressableRect(const GameObject& object) const {
    const Rect r = ScreenRect(engine.MainCamera(), object);
    return object.GetComponent<Button>() ? r.GrownTo(minimumPress) : r;
}

Button* UiInput::ButtonAt(Vec2 screen) {
    // The nearest button decides: a disabled one ends the search, and a button further up doesn't
    // get the press.
    for (GameObject* o = HitTest(screen); o; o = o->Parent())
        if (auto* b = o->GetComponent<Button>()) return b->Enabled() ? b : nullptr;
    return nullptr;
}

bool UiInput::Handle(Input::EventKind kind, Vec2 screen) {
    switch (kind) {
        case Input::EventKind::Down: {
            pressedButton = nullptr;
            // Any raycast target takes the press, even with no button or one that isn't
            // interactable.
            if (!HitTest(screen)) return false;
            Button* b = ButtonAt(screen);
            if (b && b->interactable) pressedButton = b;
            return true;
        }
        case Input::EventKind::Move:
            return false;
        case Input::EventKind::Up: {
            Button* pressed = pressedButton.Get();
            // Cleared before the click runs, so handlers find no press still pending.
            pressedButton = nullptr;
            if (pressed && pressed->interactable && pressed->gameObject()->ActiveInHierarchy() &&
                ButtonAt(screen) == pressed)
                pressed->Click();
            return false;
        }
    }
    return false;
}

}  // namespace velmora
