/*
 * Delays a level's first objects and fills the delay with the arrival of their pictures. Awake
 * settles the delay and Start hands it to ActiveIt, so a change to Timer has to come before Start.
 * When the wait is over, ActiveIt swaps the pictures for the real objects and tells the hints
 * which tools can be taken.
 */
#include "levels/on_start.h"

#include "common/const.h"
#include "common/game_calls.h"
#include "levels/level_arrival.h"
#include "levels/tool_hints.h"
#include "platform/core/preference_store.h"

namespace velmora {

VELMORA_BEHAVIOUR(OnStart, t) {
    t.Field("firstToActivate", &OnStart::firstToActivate);
    t.Field("BackEndEffect", &OnStart::BackEndEffect);
    t.Field("Feet", &OnStart::Feet);
    t.Field("Timer", &OnStart::Timer);
}

namespace {
// The foot wash waits for the level-selection screen's launch effect when it was chosen there.
constexpr float FOOT_WASH_CHOSEN_SECONDS = 6;
constexpr float FOOT_WASH_SECONDS = 1;
}  // namespace

void OnStart::Awake() {
    std::string scene = ActiveSceneName(*this);
    if (scene == Const::PEDICURE && Prefs().GetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 0) == 1)
        SetActive(BackEndEffect, false);
    if (scene == Const::FOOT_WASH)
        Timer =
            Prefs().GetInt(Const::NEW_GAME, 0) != 0 ? FOOT_WASH_CHOSEN_SECONDS : FOOT_WASH_SECONDS;
}

void OnStart::Start() {
    // Runs after Awake, so this setting wins when Awake has just hidden the effect.
    if (Prefs().GetInt(Const::FISH_SPA_BACK_EFFECT, 0) == 1) SetActive(BackEndEffect, true);
    StartRoutine(ActiveIt(Timer));
}

Routine OnStart::ActiveIt(float timer) {
    Ref<ToolHints> hints = ToolHints::Make(GetEngine(), Feet.Get());
    // Made while the objects are still hidden, because ToolArrival skips containers that are
    // already active.
    ToolArrival arrival(GetEngine(), firstToActivate, timer);
    for (Routine& move : arrival.Moves()) StartRoutine(std::move(move));
    co_await WaitForSeconds(timer);
    // No pause lies between removing the pictures and showing the tools, so no frame is waited out
    // with neither.
    arrival.Finish();
    for (const Ref<GameObject>& object : firstToActivate) SetActive(object, true);
    if (ToolHints* shown = hints.Get())
        for (const Ref<GameObject>& tool : arrival.FirstTools()) shown->Offered(tool.Get());
}

}  // namespace velmora
