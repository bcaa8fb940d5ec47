/*
 * Callbacks that the cutting animations reach through the names registered here. They share the
 * scissors with NailCut: it hides them and disables their collider when a cut starts, and
 * ActivateScissors undoes both once the animation allows the next cut.
 */
#include "levels/pedicure/disable_anim_chi.h"

#include "common/sound_manager.h"
#include "levels/pedicure/nail_cut.h"
#include "levels/stage_progress.h"
#include "platform/core/log.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(DisableAnimChi, t) {
    t.Field("Nails", &DisableAnimChi::Nails);
    t.Field("Scissors", &DisableAnimChi::Scissors);
    t.Method("PlayCuttSound", &DisableAnimChi::PlayCuttSound);
    t.Method("DestoryIt", &DisableAnimChi::DestoryIt);
    t.Method("ActivateScissors", &DisableAnimChi::ActivateScissors);
}

namespace {
constexpr int CUT_SOUND = 5;
constexpr int TIPS = 10;
}  // namespace

void DisableAnimChi::PlayCuttSound() {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && sound->SoundOnOrOff()) sound->PlayOneShotSound(CUT_SOUND);
}

void DisableAnimChi::DestoryIt(int count) {
    if (count < 0 || count >= static_cast<int>(Nails.size())) {
        Log::Warning("pedicure", "a cutting animation names nail piece " + std::to_string(count) +
                                     " of " + std::to_string(Nails.size()));
        return;
    }
    // The piece is deactivated, not destroyed, and a reference that no longer resolves is passed
    // over.
    if (GameObject* piece = Nails[count].Get()) piece->SetActive(false);
}

void DisableAnimChi::ActivateScissors() {
    GameObject* scissors = Scissors.Get();
    if (!scissors) return;
    // NailCut raises count before it waits for the animation, so during the tenth cut it is
    // already 10 and the scissors stay hidden; during the ninth it is 9 and they return.
    if (auto* cut = scissors->GetComponent<NailCut>(); cut && cut->count >= TIPS) return;
    EnableCollider(scissors);
    if (auto* sprite = scissors->GetComponent<SpriteRenderer>()) sprite->color = Color::White(1);
}

}  // namespace velmora
