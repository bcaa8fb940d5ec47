#include "levels/fish_spa/fish_spa_start_up.h"

#include "common/const.h"
#include "levels/stored_nail_colors.h"
#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(FishSpaStartUp, t) {
    t.Field("Nails", &FishSpaStartUp::Nails);
    t.Field("NailColors", &FishSpaStartUp::NailColors);
    t.Field("firstToActivate", &FishSpaStartUp::firstToActivate);
    t.Field("ToActivate", &FishSpaStartUp::ToActivate);
    t.Field("Timer", &FishSpaStartUp::Timer);
    t.Field("EndEffect", &FishSpaStartUp::EndEffect);
}

void FishSpaStartUp::Awake() {
    // Once the start-up has run its delay the flag is 1, so only a fresh pedicure ending
    // (which writes 0) brings the link effect back.
    bool fishSpa = GetEngine().ActiveScene().Name() == Const::FISH_SPA;
    if (fishSpa && Prefs().GetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 0) == 1 && EndEffect)
        GetEngine().Destroy(EndEffect.Get());
}

void FishSpaStartUp::Start() {
    StartRoutine(ActiveIt(Timer));
    PaintStoredNails(Prefs(), Nails, NailColors, "fish spa");
}

Routine FishSpaStartUp::ActiveIt(float timer) {
    co_await WaitForSeconds(timer);
    Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 1);
    if (ToActivate.empty()) {
        if (firstToActivate) firstToActivate->SetActive(true);
        co_return;
    }
    for (auto& object : ToActivate)
        if (object) object->SetActive(true);
}

}  // namespace velmora
