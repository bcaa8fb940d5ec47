/*
 * Keeps the chosen polish colour as an index in the preferences. A tap advances the index, shows
 * its picture and stores it; NailColorChange reads the same key when the brush touches a nail.
 */
#include "levels/pedicure/keper_of_colors.h"

#include "common/const.h"
#include "common/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(KeperOfColors, t) { t.Field("NailColors", &KeperOfColors::NailColors); }

namespace {
constexpr int TAP_SOUND = 0;
}  // namespace

void KeperOfColors::Start() { ShowColor(Prefs().GetInt(Const::NAIL_COLOR, 0)); }

void KeperOfColors::OnPointerDown() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(TAP_SOUND);
    // Wraps past the last picture: with three pictures, taps from 0 give 1, 2, 0. An empty list
    // gives 0 each time, which ShowColor rejects with a warning.
    if (++number >= static_cast<int>(NailColors.size())) number = 0;
    ShowColor(number);
    Prefs().SetInt(Const::NAIL_COLOR, number);
}

void KeperOfColors::ShowColor(int index) {
    // A stored index from another build may lie beyond this bottle's pictures: keep the picture.
    if (index < 0 || index >= static_cast<int>(NailColors.size())) {
        Log::Warning("pedicure", "no bottle picture for polish colour " + std::to_string(index));
        return;
    }
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>())
        sprite->sprite = NailColors[index].path;
}

}  // namespace velmora
