/*
 * Turns a contact between dropper and nail into one finished nail: the overlay becomes opaque, its
 * collider goes off and the count rises. The tenth nail starts the bar routine, whose end brings
 * in the cotton bud and hides the dropper's parent. Press and release just swap the draw order and
 * the closed bottle's sprite.
 */
#include "levels/smelly_foot/nail_dropper.h"

#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/smelly_foot/cotton_bud_script.h"
#include "levels/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(NailDropper, t) {
    t.Field("ActivateNext", &NailDropper::ActivateNext);
    t.Field("NextLvlImg", &NailDropper::NextLvlImg);
    t.Field("OnlyDropsClosed", &NailDropper::OnlyDropsClosed);
    DescribeTenNails(t, &NailDropper::nails);
    t.Method("PlaySound", &NailDropper::PlaySound);
    t.Method("CheckForEnd", &NailDropper::CheckForEnd);
}

namespace {

constexpr int DROP_SOUND = 17;
constexpr int HELD_ORDER = 9;
constexpr int RESTING_ORDER = 7;
constexpr float TARGET = 0.15f;

void ShowSprite(GameObject* object, bool shown) {
    if (auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr)
        sprite->SetEnabled(shown);
}

void SetOrder(GameObject* object, int order) {
    if (auto* sprite = object->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace

void NailDropper::OnPointerDown() {
    SetOrder(gameObject(), HELD_ORDER);
    ShowSprite(OnlyDropsClosed.Get(), false);
}

void NailDropper::OnPointerUp() {
    SetOrder(gameObject(), RESTING_ORDER);
    ShowSprite(OnlyDropsClosed.Get(), true);
}

void NailDropper::OnTriggerStay(Collider2D& other) {
    GameObject& nail = *other.gameObject();
    int index = NailIndex(nail.Name());
    if (index < 0) return;
    PlaySound();
    MakeNailOpaque(&nail);
    // The alpha was set to 1 just above, so a nail with a sprite passes this test on its first
    // contact.
    if (LayerAlpha(&nail) >= 0.001f) EnableCollider(&nail, false);
    if (!nails.Finish(index)) return;
    // PlaySound has closed the gate; opening it again lets the next nail sound.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->canPlaySound = true;
    CheckForEnd(nails.count);
}

void NailDropper::PlaySound() {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound || !sound->canPlaySound) return;
    sound->PlayOneShotSound(DROP_SOUND);
    sound->canPlaySound = false;
}

void NailDropper::CheckForEnd(int done) {
    if (done == NAIL_COUNT) StartRoutine(FillIt(TARGET));
}

void NailDropper::HandOverToCottonBud() {
    GameObject* bud = ActivateNext.Get();
    OfferTool(bud);
    // The wiping script sits on the bud's first child, and its OnEnable turns the colliders of its
    // listed nails on again.
    if (GameObject* tip = bud ? bud->Child(0) : nullptr)
        if (auto* wiping = tip->GetComponent<CottonBudScript>()) wiping->SetEnabled(true);
    // The parent goes last, because hiding it retires the object whose routine is running this
    // hand-over.
    if (GameObject* holder = gameObject()->Parent()) holder->SetActive(false);
}

Routine NailDropper::FillIt(float value) {
    return FillStage(NextLvlImg, value, [this] {
        ShowNextButton(ActivateNext.Get());
        HandOverToCottonBud();
    });
}

}  // namespace velmora
