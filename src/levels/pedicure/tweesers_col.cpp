#include "levels/pedicure/tweesers_col.h"

#include "levels/layer_alpha.h"
#include "levels/pedicure/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/core/sprite_renderer.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(TweesersCol, t) {
    t.Field("cleaningSpeed", &TweesersCol::cleaningSpeed);
    t.Field("NextTool", &TweesersCol::NextTool);
    t.Field("NextLvlImg", &TweesersCol::NextLvlImg);
}

namespace {
constexpr int PLUCK_SOUND = 14;
constexpr int MARKS = 10;
constexpr float PLUCKED_ALPHA = 0.1f;
constexpr float STAGE_TARGET = 0.75f;
}  // namespace

void TweesersCol::OnTriggerStay(Collider2D& other) {
    GameObject& mark = *other.gameObject();
    if (mark.Tag() != "Wound") return;
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) {
        sound->PlayLoopSound(PLUCK_SOUND);
        sound->canPlaySound = false;
    }
    AddLayerAlpha(&mark, -cleaningSpeed);
    if (LayerAlpha(&mark) <= PLUCKED_ALPHA) {
        if (sound) sound->EndGatedLoop();
        ++count;
        if (auto* sprite = mark.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
        mark.SetActive(false);
    }
    // Checked on every step, so with more than ten marks each further step starts one more
    // routine; those end at once when the bar is already past the target.
    if (count >= MARKS) StartRoutine(FillIt(STAGE_TARGET));
}

void TweesersCol::OnTriggerExit(Collider2D&) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

Routine TweesersCol::FillIt(float value) {
    return FillStage(NextLvlImg, value, [this] {
        if (GameObject* next = NextTool.Get()) EnableCollider(next->Child(0));
        HandOver(NextTool.Get(), gameObject()->Parent());
    });
}

}  // namespace velmora
