/*
 * Picks the animation trigger once at start, from the active scene and a stored flag.
 */
#include "levels/pedicure/nail_polish_effect_end.h"

#include "common/const.h"
#include "common/game_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/preference_store.h"

namespace velmora {

VELMORA_BEHAVIOUR(NailPolishEffectEnd, t) { (void)t; }

void NailPolishEffectEnd::Start() {
    bool inPedicure = ActiveSceneName(*this) == Const::PEDICURE;
    bool cameBack = Prefs().GetInt(Const::FISH_SPA_BACK_EFFECT, 0) == 1;
    // Exactly one condition true gives "Down": in the pedicure with the flag unset, or elsewhere
    // with it at 1. Both or neither give "Up".
    if (auto* animator = gameObject()->GetComponent<Animator>())
        animator->SetTrigger(inPedicure != cameBack ? "Down" : "Up");
}

}  // namespace velmora
