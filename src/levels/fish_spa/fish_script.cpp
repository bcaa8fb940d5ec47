/*
 * A tap spawns a splash and a new fish and raises the count held by FishCount. The copy's own
 * Start then reads that count to choose its animation trigger, so the two methods cooperate
 * through the shared counter, not by a direct call.
 */
#include "levels/fish_spa/fish_script.h"

#include "common/sound_manager.h"
#include "levels/fish_spa/fish_count.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(FishScript, t) {
    t.Field("FishPref", &FishScript::FishPref);
    t.Field("Fishtank", &FishScript::Fishtank);
    t.Field("SplashEffect", &FishScript::SplashEffect);
    t.Field("EatingStuffEffect", &FishScript::EatingStuffEffect);
    t.Field("MoreFishPopUp", &FishScript::MoreFishPopUp);
    t.Field("TriggerAnim", &FishScript::TriggerAnim);
    t.Method("EatStuff", &FishScript::EatStuff);
}

namespace {
constexpr int ADD_FISH_SOUND = 19;
constexpr int EAT_SOUND = 12;

void PlayOnce(int effect) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(effect);
}
}  // namespace

void FishScript::Start() {
    FishCount* count = FishCount::instance.Get();
    auto* animator = gameObject()->GetComponent<Animator>();
    if (!count || !animator) return;
    int k = count->fishCount;
    // The count includes the fish itself, so the first one added uses index 1 and the third index
    // 3. A list too short for the index sets no trigger.
    if (k >= 0 && k < static_cast<int>(TriggerAnim.size())) animator->SetTrigger(TriggerAnim[k]);
}

void FishScript::OnPointerDown() {
    // Comes before the limit check, so a tap on a full tank still closes the pop-up.
    if (MoreFishPopUp) MoreFishPopUp->SetActive(false);
    FishCount* count = FishCount::instance.Get();
    if (!count || count->fishCount >= MAX_FISH) return;
    PlayOnce(ADD_FISH_SOUND);
    Vec3 here = gameObject()->Position();
    if (SplashEffect.object) GetEngine().Instantiate(*SplashEffect.object, nullptr, here);
    if (FishPref.object) GetEngine().Instantiate(*FishPref.object, Fishtank.Get(), here);
    // Raised after the copy is made: the new fish starts next frame and reads the new count.
    ++count->fishCount;
}

void FishScript::EatStuff() {
    // Parented to the fish so the effect moves with it, unlike the splash, which gets no parent.
    if (EatingStuffEffect.object)
        GetEngine().Instantiate(*EatingStuffEffect.object, gameObject(), gameObject()->Position());
    PlayOnce(EAT_SOUND);
}

}  // namespace velmora
