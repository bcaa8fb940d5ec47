#include "levels/smelly_foot/cotton_bud_script.h"

#include <array>

#include "levels/layer_alpha.h"
#include "levels/pedicure/nail_table.h"
#include "levels/stage_progress.h"
#include "platform/core/sprite_renderer.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(CottonBudScript, t) {
    t.Field("cleanSpeed", &CottonBudScript::cleanSpeed);
    t.Field("FeetNailsWhite", &CottonBudScript::FeetNailsWhite);
    t.Field("firstNailDone", &CottonBudScript::firstNailDone);
    t.Field("secondNailDone", &CottonBudScript::secondNailDone);
    t.Field("thirdNailDone", &CottonBudScript::thirdNailDone);
    t.Field("fourthNailDone", &CottonBudScript::fourthNailDone);
    t.Field("fifthNailDone", &CottonBudScript::fifthNailDone);
    t.Field("firstNailDone1", &CottonBudScript::firstNailDone1);
    t.Field("secondNailDone1", &CottonBudScript::secondNailDone1);
    t.Field("thirdNailDone1", &CottonBudScript::thirdNailDone1);
    t.Field("fourthNailDone1", &CottonBudScript::fourthNailDone1);
    t.Field("fifthNailDone1", &CottonBudScript::fifthNailDone1);
    t.Field("count", &CottonBudScript::count);
    t.Field("ActivateNext", &CottonBudScript::ActivateNext);
    t.Field("NextLvlImg", &CottonBudScript::NextLvlImg);
}

namespace {

constexpr int WIPE_SOUND = 18;
constexpr float WIPED_ALPHA = 0.2f;
// The second nail of the right foot holds its drops longer.
constexpr float STUBBORN_WIPED_ALPHA = 0.1f;
constexpr float STAGE_TARGET = 0.3f;
constexpr float STEP = 0.02f;

constexpr std::array<bool CottonBudScript::*, NAIL_COUNT> DONE = {
    &CottonBudScript::firstNailDone,   &CottonBudScript::secondNailDone,
    &CottonBudScript::thirdNailDone,   &CottonBudScript::fourthNailDone,
    &CottonBudScript::fifthNailDone,   &CottonBudScript::firstNailDone1,
    &CottonBudScript::secondNailDone1, &CottonBudScript::thirdNailDone1,
    &CottonBudScript::fourthNailDone1, &CottonBudScript::fifthNailDone1};

}  // namespace

bool& CottonBudScript::DoneFlag(int nail) { return this->*DONE[nail]; }

void CottonBudScript::OnEnable() {
    for (const Ref<GameObject>& nail : FeetNailsWhite) EnableCollider(nail.Get());
}

void CottonBudScript::OnTriggerStay(Collider2D& other) {
    GameObject& nail = *other.gameObject();
    int index = NailIndex(nail.Name());
    if (index < 0) return;
    AddLayerAlpha(&nail, -cleanSpeed);
    float wiped = nail.Name() == "SecondNail1" ? STUBBORN_WIPED_ALPHA : WIPED_ALPHA;
    if (LayerAlpha(&nail) <= wiped) NailWiped(nail, index);
}

void CottonBudScript::NailWiped(GameObject& nail, int index) {
    // Wiped clean, colour kept.
    if (auto* sprite = nail.GetComponent<SpriteRenderer>()) sprite->color.a = 0;
    if (DoneFlag(index)) return;
    if (SoundManager* sound = SoundManager::instance.Get()) {
        sound->PlayOneShotSound(WIPE_SOUND);
        sound->canPlaySound = false;
    }
    EnableCollider(&nail, false);
    DoneFlag(index) = true;
    if (++count == NAIL_COUNT) StartRoutine(FillIt(STAGE_TARGET));
}

Routine CottonBudScript::FillIt(float value) {
    while (NextLvlImg && NextLvlImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        Image* bar = NextLvlImg.Get();
        if (!bar) co_return;
        bar->SetFillAmount(bar->FillAmount() + STEP);
        if (bar->FillAmount() < value) continue;
        OfferTool(ActivateNext.Get());
        gameObject()->SetActive(false);
    }
}

}  // namespace velmora
