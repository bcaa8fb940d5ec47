/*
 * Lets a dragged toe ring land on a spot, from the trigger event through the record and the spot's
 * sprite to the level's bar. Resetor ends the item's part, and the bar then fills in a routine of
 * its own over the next frames.
 */
#include "levels/decoration/foot_ring_trigger.h"

#include "levels/decoration/decor_placement.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "shell/const.h"

namespace velmora {

VELMORA_BEHAVIOUR(FootRingTrigger, t) {
    t.Field("RingIcon", &FootRingTrigger::RingIcon);
    t.Field("Top", &FootRingTrigger::Top);
    t.Field("Bot", &FootRingTrigger::Bot);
    t.Field("Next", &FootRingTrigger::Next);
    t.Field("Rings", &FootRingTrigger::Rings);
    t.Method("Resetor", &FootRingTrigger::Resetor);
}

// Until the item is first picked up, its home is where the scene put it.
void FootRingTrigger::Awake() { StartPos = gameObject()->Position(); }

void FootRingTrigger::OnPointerDown() { StartPos = gameObject()->Position(); }

void FootRingTrigger::OnTriggerEnter(Collider2D& other) {
    GameObject& spot = *other.gameObject();
    // An item that already landed this physics step touches no second spot.
    if (!DecorItemArmed(*gameObject()) || spot.Tag() != "FootRing") return;
    Prefs().SetInt(SpotKey(Const::FOOT_RING, spot), Prefs().GetInt(Const::COLOR_RING_NECK, 0));
    ShowOnSpot(spot, Prefs().GetInt(Const::COLOR_RING_NECK, 0));
    // Switches the item's collider off, so the armed test above turns away further spots until a
    // new design is chosen.
    Resetor();
    if (RingIcon) RingIcon->SetActive(true);
    Image* bar = Top ? Top->GetComponent<Image>() : nullptr;
    if (!bar) return;
    // A bar at 0.3 gets the target 0.6. A full bar gives no target, so later rings can still be
    // placed without starting a routine.
    if (auto target = DecorBarTarget(bar->FillAmount())) StartRoutine(FillIt(*target));
}

void FootRingTrigger::ShowOnSpot(GameObject& spot, int index) {
    ShowDesign(&spot, Rings, index, "ring");
}

void FootRingTrigger::Resetor() { ResetDecorItem(*gameObject(), StartPos); }

Routine FootRingTrigger::FillIt(float value) { return FillDecorBar(Top, Bot, Next, value); }

}  // namespace velmora
