/*
 * Lets a dragged neck chain land on a spot: the chosen index is stored under the spot's key, its
 * design is drawn there, the item goes home and the bar starts to fill. It acts only after the
 * decoration panel has armed the item.
 */
#include "levels/decoration/foot_neck_trigger.h"

#include "levels/decoration/decor_placement.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "shell/const.h"

namespace velmora {

VELMORA_BEHAVIOUR(FootNeckTrigger, t) {
    t.Field("FootNeckIcon", &FootNeckTrigger::FootNeckIcon);
    t.Field("Top", &FootNeckTrigger::Top);
    t.Field("Bot", &FootNeckTrigger::Bot);
    t.Field("Next", &FootNeckTrigger::Next);
    t.Field("Necks", &FootNeckTrigger::Necks);
    t.Method("Resetor", &FootNeckTrigger::Resetor);
}

// Until the item is first picked up, its home is where the scene put it.
void FootNeckTrigger::Awake() { StartPos = gameObject()->Position(); }

void FootNeckTrigger::OnPointerDown() { StartPos = gameObject()->Position(); }

void FootNeckTrigger::OnTriggerEnter(Collider2D& other) {
    GameObject& spot = *other.gameObject();
    // An item that already landed this physics step touches no second spot.
    if (!DecorItemArmed(*gameObject()) || spot.Tag() != "FeetNeck") return;
    // The key belongs to the spot, so a second chain dropped there replaces the first. With no
    // stored choice the index falls back to 0, the first design.
    Prefs().SetInt(SpotKey(Const::FOOT_NECK, spot), Prefs().GetInt(Const::COLOR_RING_NECK, 0));
    ShowOnSpot(spot, Prefs().GetInt(Const::COLOR_RING_NECK, 0));
    Resetor();
    if (FootNeckIcon) FootNeckIcon->SetActive(true);
    Image* bar = Top ? Top->GetComponent<Image>() : nullptr;
    // Without a bar the placement still stands; only the progress is left out.
    if (!bar) return;
    if (auto target = DecorBarTarget(bar->FillAmount())) StartRoutine(FillIt(*target));
}

void FootNeckTrigger::ShowOnSpot(GameObject& spot, int index) {
    ShowDesign(&spot, Necks, index, "neck chain");
}

void FootNeckTrigger::Resetor() { ResetDecorItem(*gameObject(), StartPos); }

Routine FootNeckTrigger::FillIt(float value) { return FillDecorBar(Top, Bot, Next, value); }

}  // namespace velmora
