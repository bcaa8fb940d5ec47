#include "levels/pedicure/slide_cleaner.h"

#include "levels/layer_alpha.h"
#include "levels/pedicure/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/core/engine.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(SlideCleaner, t) {
    t.Field("NextTool", &SlideCleaner::NextTool);
    t.Field("NextLvlImg", &SlideCleaner::NextLvlImg);
}

namespace {
constexpr int WIPE_SOUND = 14;
constexpr int FLAKES = 10;
constexpr float WIPED_ALPHA = 0.3f;
constexpr float STAGE_TARGET = 0.5f;
}  // namespace

void SlideCleaner::OnTriggerStay(Collider2D& other) {
    GameObject& flake = *other.gameObject();
    if (flake.Name() != "ExtraSkin1") return;
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && sound->canPlaySound) {
        sound->PlayOneShotSound(WIPE_SOUND);
        sound->canPlaySound = false;
    }
    AddLayerAlpha(&flake, -1);
    if (LayerAlpha(&flake) > WIPED_ALPHA) return;
    if (sound) sound->canPlaySound = true;
    // The flake goes at the end of the frame; without its collider it cannot count again in a
    // second physics step of the same frame.
    EnableCollider(&flake, false);
    GetEngine().Destroy(&flake);
    if (++count >= FLAKES) StartRoutine(FillIt(STAGE_TARGET));
}

Routine SlideCleaner::FillIt(float value) {
    return FillStage(NextLvlImg, value,
                     [this] { HandOver(NextTool.Get(), gameObject()->Parent()); });
}

}  // namespace velmora
