/*
 * Fades a nail overlay on every step of contact and, once it is faint enough, clears it, counts it
 * and switches its collider off. The tenth nail starts the bar routine, whose end offers the next
 * tool and hides this object.
 */
#include "levels/smelly_foot/cotton_bud_script.h"

#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(CottonBudScript, t) {
    t.Field("cleanSpeed", &CottonBudScript::cleanSpeed);
    t.Field("FeetNailsWhite", &CottonBudScript::FeetNailsWhite);
    DescribeTenNails(t, &CottonBudScript::nails);
    t.Field("ActivateNext", &CottonBudScript::ActivateNext);
    t.Field("NextLvlImg", &CottonBudScript::NextLvlImg);
}

namespace {

constexpr int WIPE_SOUND = 18;
constexpr float WIPED_ALPHA = 0.2f;
// The second nail of the right foot holds its drops longer.
constexpr float STUBBORN_WIPED_ALPHA = 0.1f;
constexpr float STAGE_TARGET = 0.3f;

}  // namespace

void CottonBudScript::OnEnable() {
    // The dropper leaves a finished nail's collider off, and without one the nail would give no
    // contacts here.
    for (const Ref<GameObject>& nail : FeetNailsWhite) EnableCollider(nail.Get());
}

void CottonBudScript::OnTriggerStay(Collider2D& other) {
    GameObject& nail = *other.gameObject();
    int index = NailIndex(nail.Name());
    if (index < 0) return;
    AddLayerAlpha(&nail, -cleanSpeed);
    // At 0.02 a step, a nail starting at alpha 1 takes about 40 steps to reach 0.2, SecondNail1
    // about 45 to reach 0.1.
    float wiped = nail.Name() == "SecondNail1" ? STUBBORN_WIPED_ALPHA : WIPED_ALPHA;
    if (LayerAlpha(&nail) <= wiped) NailWiped(nail, index);
}

void CottonBudScript::NailWiped(GameObject& nail, int index) {
    // Wiped clean, colour kept.
    if (auto* sprite = nail.GetComponent<SpriteRenderer>()) sprite->color.a = 0;
    // A nail already counted stops here, so a repeated contact neither sounds nor counts again.
    if (!nails.Finish(index)) return;
    if (SoundManager* sound = SoundManager::instance.Get()) {
        sound->PlayOneShotSound(WIPE_SOUND);
        sound->canPlaySound = false;
    }
    EnableCollider(&nail, false);
    if (nails.count == NAIL_COUNT) StartRoutine(FillIt(STAGE_TARGET));
}

Routine CottonBudScript::FillIt(float value) {
    return FillStage(NextLvlImg, value, [this] { HandOver(ActivateNext.Get(), gameObject()); });
}

}  // namespace velmora
