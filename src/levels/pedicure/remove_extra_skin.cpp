/*
 * Counts touched bits: each one is switched off once its parent's sprite is on, and the tenth
 * starts the progress routine, which hands over to NextTool and retires this object's parent.
 */
#include "levels/pedicure/remove_extra_skin.h"

#include "levels/pedicure/stage_fill.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(RemoveExtraSkin, t) {
    t.Field("NextTool", &RemoveExtraSkin::NextTool);
    t.Field("NextLvlImg", &RemoveExtraSkin::NextLvlImg);
}

namespace {
constexpr int PICK_SOUND = 13;
constexpr int BITS = 10;
constexpr float STAGE_TARGET = 0.6f;
}  // namespace

void RemoveExtraSkin::OnTriggerEnter(Collider2D& other) {
    GameObject& bit = *other.gameObject();
    if (bit.Name() != "ExtraSkin") return;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(PICK_SOUND);
    if (GameObject* parent = bit.Parent())
        if (auto* sprite = parent->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
    // Takes away just the bit; the parent stays active and keeps the sprite enabled above on show.
    // An inactive bit makes no further contacts, so it counts once.
    bit.SetActive(false);
    if (++count >= BITS) StartRoutine(FillIt(STAGE_TARGET));
}

Routine RemoveExtraSkin::FillIt(float value) {
    return FillStage(NextLvlImg, value,
                     [this] { HandOver(NextTool.Get(), gameObject()->Parent()); });
}

}  // namespace velmora
