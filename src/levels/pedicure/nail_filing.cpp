/*
 * Advances one nail overlay by a single filing step and reports when it is done.
 */
#include "levels/pedicure/nail_filing.h"

#include "levels/layer_alpha.h"
#include "levels/stage_progress.h"
#include "shell/sound_manager.h"

namespace velmora {

namespace {
constexpr int FILE_SOUND = 15;
}  // namespace

bool FileNail(GameObject& overlay, float cleaningSpeed) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && sound->canPlaySound) {
        sound->PlayOneShotSound(FILE_SOUND);
        sound->canPlaySound = false;
    }
    // Raised before the test, so the step that reaches the limit returns true: at 0.25 a step from
    // 0, the fourth.
    AddLayerAlpha(&overlay, cleaningSpeed);
    if (LayerAlpha(&overlay) < FILED_ALPHA) return false;
    if (sound) sound->canPlaySound = true;
    EnableCollider(&overlay, false);
    return true;
}

}  // namespace velmora
