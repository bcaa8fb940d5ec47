#include "levels/pedicure/nail_file.h"

#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/physics.h"

namespace velmora {

namespace {

constexpr int NAILS = 10;
constexpr int FILE_SOUND = 15;
// The alpha at which an overlay counts as filed.
constexpr float FILED_ALPHA = 0.8f;

const NailFileKind FIRST{"NailFileNails", {0.9f, 0.9f, 0.9f, 1}, 0.3f, false, true};
const NailFileKind SECOND{"NailFile1Nails", Color::White(1), 0.45f, true, false};

template <class T>
void DescribeNailFile(TypeBuilder<T>& t, const NailFileKind& kind) {
    t.Field("NextTool", &NailFile::NextTool);
    t.Field("cleaningSpeed", &NailFile::cleaningSpeed);
    t.Field("NextLvlImg", &NailFile::NextLvlImg);
    t.Method("StophSound", &NailFile::StophSound);
    if (kind.zeroColor) t.Method("ZeroColor", &NailFile::ZeroColorNamed);
}

// One physics step on an overlay: it grows more opaque by cleaningSpeed (unclamped); the first
// step on a nail plays the filing sound once through the loop gate. True when the overlay has
// just been filed: the gate is open again and the overlay can no longer be touched.
bool FileNail(GameObject& overlay, float cleaningSpeed) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && sound->canPlaySound) {
        sound->PlayOneShotSound(FILE_SOUND);
        sound->canPlaySound = false;
    }
    AddLayerAlpha(&overlay, cleaningSpeed);
    if (LayerAlpha(&overlay) < FILED_ALPHA) return false;
    if (sound) sound->canPlaySound = true;
    EnableCollider(&overlay, false);
    return true;
}

}  // namespace

TurpijaTrigger::TurpijaTrigger() : BehaviourOf(FIRST) {}
Turpija1Trigger::Turpija1Trigger() : BehaviourOf(SECOND) {}

VELMORA_BEHAVIOUR(TurpijaTrigger, t) { DescribeNailFile(t, FIRST); }
VELMORA_BEHAVIOUR(Turpija1Trigger, t) { DescribeNailFile(t, SECOND); }

void NailFile::OnTriggerStay(Collider2D& other) {
    GameObject& overlay = *other.gameObject();
    if (overlay.Tag() != kind->overlayTag || !FileNail(overlay, cleaningSpeed)) return;
    ChangeColor(&overlay);
    CheckCount(++count);
}

void NailFile::CheckCount(int filed) {
    if (filed < NAILS) return;
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) sound->StopSound();
    if (sound && kind->opensGateAtTen) sound->canPlaySound = true;
    StartRoutine(FillIt(kind->target));
}

void NailFile::ChangeColor(GameObject* obj) { SetLayerColor(obj, kind->filed); }

void NailFile::StophSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

void NailFile::ZeroColor(GameObject* obj) { SetLayerColor(obj, Color::White(0)); }

void NailFile::ZeroColorNamed(std::string overlay) {
    if (GameObject* obj = GetEngine().Find(overlay))
        ZeroColor(obj);
    else
        Log::Warning("pedicure", "ZeroColor: no overlay named " + overlay);
}

Routine NailFile::FillIt(float value) {
    return FillStage(NextLvlImg, value, [this] { HandOver(NextTool.Get(), gameObject()); });
}

}  // namespace velmora
