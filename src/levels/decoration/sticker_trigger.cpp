/*
 * Lets a dragged sticker land on a spot, storing the chosen index and starting the bar's fill. The
 * picture is copied from the item itself, so no list of designs is needed here and the index
 * serves only the record.
 */
#include "levels/decoration/sticker_trigger.h"

#include "levels/decoration/decor_placement.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "shell/const.h"

namespace velmora {

VELMORA_BEHAVIOUR(StickerTrigger, t) {
    t.Field("StickerIcon", &StickerTrigger::StickerIcon);
    t.Field("Top", &StickerTrigger::Top);
    t.Field("Bot", &StickerTrigger::Bot);
    t.Field("Next", &StickerTrigger::Next);
    t.Method("Resetor", &StickerTrigger::Resetor);
}

// Until the item is first picked up, its home is where the scene put it.
void StickerTrigger::Awake() { StartPos = gameObject()->Position(); }

void StickerTrigger::OnPointerDown() { StartPos = gameObject()->Position(); }

void StickerTrigger::OnTriggerEnter(Collider2D& other) {
    GameObject& spot = *other.gameObject();
    // An item that already landed this physics step touches no second spot.
    if (!DecorItemArmed(*gameObject()) || spot.Tag() != "FeetSticker") return;
    Prefs().SetInt(SpotKey(Const::FOOT_STICKER, spot), Prefs().GetInt(Const::COLOR_RING_NECK, 0));
    ShowOnSpot(spot, Prefs().GetInt(Const::COLOR_RING_NECK, 0));
    // Must follow ShowOnSpot: it clears the item's sprite, and run earlier it would leave an empty
    // picture to copy.
    Resetor();
    if (StickerIcon) StickerIcon->SetActive(true);
    Image* bar = Top ? Top->GetComponent<Image>() : nullptr;
    if (!bar) return;
    // Three placements, each made after the bar has come to rest, take an empty bar to 0.3, 0.6
    // and 1.
    if (auto target = DecorBarTarget(bar->FillAmount())) StartRoutine(FillIt(*target));
}

void StickerTrigger::ShowOnSpot(GameObject& spot, int) {
    auto* own = gameObject()->GetComponent<SpriteRenderer>();
    auto* onSpot = spot.GetComponent<SpriteRenderer>();
    // Both renderers are needed; if either is missing the spot keeps its old picture.
    if (own && onSpot) onSpot->sprite = own->sprite;
}

void StickerTrigger::Resetor() { ResetDecorItem(*gameObject(), StartPos); }

Routine StickerTrigger::FillIt(float value) { return FillDecorBar(Top, Bot, Next, value); }

}  // namespace velmora
