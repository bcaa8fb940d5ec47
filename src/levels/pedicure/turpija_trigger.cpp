/*
 * Files the tagged nail overlays step by step and closes the stage at the tenth. FileNail does the
 * work of each physics step and reports when an overlay is done; this class then colours it,
 * counts it and, at ten, stops the sound and fills the bar before handing over to the next tool.
 */
#include "levels/pedicure/turpija_trigger.h"

#include "levels/layer_alpha.h"
#include "levels/pedicure/nail_filing.h"
#include "levels/pedicure/stage_fill.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/physics.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(TurpijaTrigger, t) {
    t.Field("NextTool", &TurpijaTrigger::NextTool);
    t.Field("cleaningSpeed", &TurpijaTrigger::cleaningSpeed);
    t.Field("NextLvlImg", &TurpijaTrigger::NextLvlImg);
    t.Method("StophSound", &TurpijaTrigger::StophSound);
    t.Method("ZeroColor", &TurpijaTrigger::ZeroColorNamed);
}

namespace {
constexpr int NAILS = 10;
constexpr float STAGE_TARGET = 0.3f;
}  // namespace

void TurpijaTrigger::OnTriggerStay(Collider2D& other) {
    GameObject& overlay = *other.gameObject();
    // The tag is tested first, so FileNail never fades in other objects. It disables a filed
    // overlay's collider, which keeps that nail from being counted twice. At a speed of 0.02, a
    // nail starting at alpha 0 takes about 40 steps to reach 0.8.
    if (overlay.Tag() != "NailFileNails" || !FileNail(overlay, cleaningSpeed)) return;
    ChangeColor(&overlay);
    CheckCount(++count);
}

void TurpijaTrigger::CheckCount(int filed) {
    if (filed < NAILS) return;
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) sound->StopSound();
    StartRoutine(FillIt(STAGE_TARGET));
}

void TurpijaTrigger::ChangeColor(GameObject* obj) { SetLayerColor(obj, {0.9f, 0.9f, 0.9f, 1}); }

void TurpijaTrigger::StophSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

void TurpijaTrigger::ZeroColor(GameObject* obj) { SetLayerColor(obj, Color::White(0)); }

// Calls by name pass text, so the overlay is looked up here before ZeroColor gets it.
void TurpijaTrigger::ZeroColorNamed(std::string overlay) {
    if (GameObject* obj = GetEngine().Find(overlay))
        ZeroColor(obj);
    else
        Log::Warning("pedicure", "ZeroColor: no overlay named " + overlay);
}

Routine TurpijaTrigger::FillIt(float value) {
    return FillStage(NextLvlImg, value, [this] { HandOver(NextTool.Get(), gameObject()); });
}

}  // namespace velmora
