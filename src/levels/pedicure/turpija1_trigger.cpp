/*
 * Files nails through repeated contact: OnTriggerStay passes an overlay to FileNail until that
 * returns true, then whitens it and gives the raised count to CheckCount. At ten, CheckCount stops
 * the sound and starts FillIt, whose hand-over offers NextTool and switches this object off.
 */
#include "levels/pedicure/turpija1_trigger.h"

#include "levels/layer_alpha.h"
#include "levels/pedicure/nail_filing.h"
#include "levels/pedicure/stage_fill.h"
#include "platform/core/physics.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(Turpija1Trigger, t) {
    t.Field("NextTool", &Turpija1Trigger::NextTool);
    t.Field("cleaningSpeed", &Turpija1Trigger::cleaningSpeed);
    t.Field("NextLvlImg", &Turpija1Trigger::NextLvlImg);
    t.Method("StophSound", &Turpija1Trigger::StophSound);
}

namespace {
constexpr int NAILS = 10;
constexpr float STAGE_TARGET = 0.45f;
}  // namespace

void Turpija1Trigger::OnTriggerStay(Collider2D& other) {
    GameObject& overlay = *other.gameObject();
    if (overlay.Tag() != "NailFile1Nails" || !FileNail(overlay, cleaningSpeed)) return;
    ChangeColor(&overlay);
    CheckCount(++count);
}

void Turpija1Trigger::CheckCount(int filed) {
    if (filed < NAILS) return;
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) sound->StopSound();
    // Sounds that wait for canPlaySound, such as the slide cleaner's wipe, stay silent until it is
    // true again.
    if (sound) sound->canPlaySound = true;
    StartRoutine(FillIt(STAGE_TARGET));
}

void Turpija1Trigger::ChangeColor(GameObject* obj) { SetLayerColor(obj, Color::White(1)); }

void Turpija1Trigger::StophSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

Routine Turpija1Trigger::FillIt(float value) {
    // Retires this object itself, where the skin remover retires its parent.
    return FillStage(NextLvlImg, value, [this] { HandOver(NextTool.Get(), gameObject()); });
}

}  // namespace velmora
