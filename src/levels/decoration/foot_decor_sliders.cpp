/*
 * Runs the panel where a child picks a ring, a neck chain or a sticker. RingIconPress hides the
 * opener and triggers the panel's animation; the three choice methods all go through Choose, which
 * draws the design on the item, enables its collider and stores the index. DecorItem reads that
 * index when the item lands on a spot. An enabled box collider is the shared sign that an item is
 * waiting to be placed.
 */
#include "levels/decoration/foot_decor_sliders.h"

#include "common/const.h"
#include "common/sound_manager.h"
#include "levels/blink_animation.h"
#include "levels/decoration/decor_item.h"
#include "levels/decoration/decor_placement.h"
#include "levels/stage_progress.h"
#include "platform/anim/animator.h"
#include "platform/core/physics.h"
#include "platform/core/preference_store.h"

namespace velmora {

VELMORA_BEHAVIOUR(FootDecorSliders, t) {
    t.Field("RingIcon", &FootDecorSliders::RingIcon);
    t.Field("Ring", &FootDecorSliders::Ring);
    t.Field("FootNeck", &FootDecorSliders::FootNeck);
    t.Field("FootSticker", &FootDecorSliders::FootSticker);
    t.Field("RingSprites", &FootDecorSliders::RingSprites);
    t.Field("FootNeckSprites", &FootDecorSliders::FootNeckSprites);
    t.Field("Stickers", &FootDecorSliders::Stickers);
    t.Field("RingAnim", &FootDecorSliders::RingAnim);
    t.Method("RingIconPress", &FootDecorSliders::RingIconPress);
    t.Method("RingPress", &FootDecorSliders::RingPress);
    t.Method("FootNeckPress", &FootDecorSliders::FootNeckPress);
    t.Method("StickerPress", &FootDecorSliders::StickerPress);
}

void FootDecorSliders::RingIconPress() {
    Click();
    if (RingIcon) RingIcon->SetActive(false);
    Slide("Slide1");
}

void FootDecorSliders::RingPress(int Item) { Choose(Ring.Get(), RingSprites, Item, "ring"); }

void FootDecorSliders::FootNeckPress(int Item) {
    Choose(FootNeck.Get(), FootNeckSprites, Item, "neck chain");
}

void FootDecorSliders::StickerPress(int Item) {
    Choose(FootSticker.Get(), Stickers, Item, "sticker");
}

// The panel's opener stays, so a child may change its mind: a new choice puts back whichever
// other item was waiting to be placed.
void FootDecorSliders::Choose(GameObject* item, const std::vector<Sprite>& designs, int index,
                              const char* what) {
    Click();
    Slide("UnSlide1");
    // The three kinds share one stored index, so only one item may wait. If a ring of design 2
    // stayed armed while neck chain 5 was chosen, the ring would land as design 5.
    for (GameObject* other : {Ring.Get(), FootNeck.Get(), FootSticker.Get()})
        if (other && other != item) PutBack(*other);
    if (RingIcon) RingIcon->SetActive(true);
    ShowDesign(item, designs, index, what);
    // Without its collider the item would touch no spot; Resetor switches it off again after
    // landing.
    EnableCollider(item, true);
    // The item itself does not keep the index: DecorItem::OnTriggerEnter reads it from this key
    // and copies it into the spot's own record.
    Prefs().SetInt(Const::COLOR_RING_NECK, index);
    OfferItem(item);
}

// The chosen item pulses until it is picked up, so a child sees what to drag next.
void FootDecorSliders::OfferItem(GameObject* item) {
    BlinkAnimation* pulse = item ? item->GetComponent<BlinkAnimation>() : nullptr;
    if (!pulse) return;
    // Stopping first puts the item back at its rest scale. Starting alone would go on from the
    // size of a running pulse, perhaps 1.2 times the rest size.
    pulse->StopBlinkAnim();
    pulse->StartBlinkAnim();
}

void FootDecorSliders::PutBack(GameObject& item) {
    auto* box = item.GetComponent<BoxCollider2D>();
    if (!box || !box->Enabled()) return;  // not waiting: nothing was chosen for it
    if (auto* pulse = item.GetComponent<BlinkAnimation>()) pulse->StopBlinkAnim();
    // Resetor clears the picture, disables the collider and returns the item to where it was last
    // picked up, or to its scene position if it never was.
    if (auto* decor = item.GetComponent<DecorItem>()) decor->Resetor();
}

void FootDecorSliders::Slide(const char* trigger) {
    if (Animator* panel = RingAnim ? RingAnim->GetComponent<Animator>() : nullptr)
        panel->SetTrigger(trigger);
}

void FootDecorSliders::Click() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(0);
}

}  // namespace velmora
