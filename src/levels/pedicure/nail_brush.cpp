#include "levels/pedicure/nail_brush.h"

#include <array>

#include "levels/layer_alpha.h"
#include "levels/pedicure/nail_table.h"
#include "levels/smelly_foot/cotton_bud_script.h"
#include "levels/stage_progress.h"
#include "platform/core/physics.h"
#include "platform/core/preference_store.h"
#include "platform/core/sprite_renderer.h"
#include "shell/const.h"
#include "shell/level_unlock.h"
#include "shell/shell_calls.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(NailBrush, t) {
    t.Field("ActivateNext", &NailBrush::ActivateNext);
    t.Field("NextLvlImg", &NailBrush::NextLvlImg);
    t.Field("OnlyDropsClosed", &NailBrush::OnlyDropsClosed);
    t.Field("firstNailDone", &NailBrush::firstNailDone);
    t.Field("secondNailDone", &NailBrush::secondNailDone);
    t.Field("thirdNailDone", &NailBrush::thirdNailDone);
    t.Field("fourthNailDone", &NailBrush::fourthNailDone);
    t.Field("fifthNailDone", &NailBrush::fifthNailDone);
    t.Field("firstNailDone1", &NailBrush::firstNailDone1);
    t.Field("secondNailDone1", &NailBrush::secondNailDone1);
    t.Field("thirdNailDone1", &NailBrush::thirdNailDone1);
    t.Field("fourthNailDone1", &NailBrush::fourthNailDone1);
    t.Field("fifthNailDone1", &NailBrush::fifthNailDone1);
    t.Field("SmellyScene", &NailBrush::SmellyScene);
    t.Field("count", &NailBrush::count);
    t.Method("PlaySound", &NailBrush::PlaySound);
    t.Method("CheckForEnd", &NailBrush::CheckForEnd);
}

namespace {

constexpr int DROP_SOUND = 17;
constexpr int HELD_ORDER = 9;
constexpr int RESTING_ORDER = 7;
constexpr float SMELLY_TARGET = 0.15f;
constexpr float PEDICURE_TARGET = 0.95f;
constexpr float LEVEL_END = 0.95f;
constexpr float STEP = 0.02f;
constexpr int PEDICURE_LEVEL = 3;
constexpr const char* TIP_NAME = "Nail";

constexpr std::array<bool NailBrush::*, NAIL_COUNT> DONE = {
    &NailBrush::firstNailDone,   &NailBrush::secondNailDone, &NailBrush::thirdNailDone,
    &NailBrush::fourthNailDone,  &NailBrush::fifthNailDone,  &NailBrush::firstNailDone1,
    &NailBrush::secondNailDone1, &NailBrush::thirdNailDone1, &NailBrush::fourthNailDone1,
    &NailBrush::fifthNailDone1};

void ShowSprite(GameObject* object, bool shown) {
    if (auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr)
        sprite->SetEnabled(shown);
}

void SetOrder(GameObject* object, int order) {
    if (auto* sprite = object->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace

bool NailBrush::InSmellyFoot() const { return ActiveSceneName(*this) == Const::SMELLY_FOOT; }

bool& NailBrush::DoneFlag(int nail) { return this->*DONE[nail]; }

void NailBrush::OnPointerDown() {
    if (!InSmellyFoot()) return;
    SetOrder(gameObject(), HELD_ORDER);
    ShowSprite(OnlyDropsClosed.Get(), false);
}

void NailBrush::OnPointerUp() {
    if (!InSmellyFoot()) return;
    SetOrder(gameObject(), RESTING_ORDER);
    ShowSprite(OnlyDropsClosed.Get(), true);
}

void NailBrush::OnTriggerExit(Collider2D&) {
    if (InSmellyFoot()) return;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

// The polish brush paints with its bristles, its "Nail" child, which gives the nail its colour;
// the handle only grabs, so a nail counts once the bristles have been on it. The dropper has no
// such part: all of it drops.
bool NailBrush::PaintingPartTouches(const Collider2D& nail) const {
    GameObject* tip = gameObject()->FindChild(TIP_NAME);
    if (!tip) return true;
    auto* box = tip->GetComponent<BoxCollider2D>();
    return box && box->Enabled() && tip->ActiveInHierarchy() &&
           box->WorldBox().Overlaps(nail.WorldBox());
}

void NailBrush::OnTriggerStay(Collider2D& other) {
    GameObject& nail = *other.gameObject();
    int index = NailIndex(nail.Name());
    if (index < 0 || !PaintingPartTouches(other)) return;
    PlaySound();
    ChangeAlpha(&nail, 1);
    if (LayerAlpha(&nail) >= 0.001f) SceneNameCheck(&nail);
    if (DoneFlag(index)) return;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->canPlaySound = true;
    DoneFlag(index) = true;
    CheckForEnd(++count);
}

void NailBrush::PlaySound() {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound || !sound->canPlaySound || !InSmellyFoot()) return;
    sound->PlayOneShotSound(DROP_SOUND);
    sound->canPlaySound = false;
}

void NailBrush::ChangeAlpha(GameObject* nail, float) {
    if (auto* sprite = nail ? nail->GetComponent<SpriteRenderer>() : nullptr) sprite->color.a = 1;
}

void NailBrush::SceneNameCheck(GameObject* GO) {
    if (InSmellyFoot()) EnableCollider(GO, false);
}

void NailBrush::CheckForEnd(int done) {
    if (done != NAIL_COUNT) return;
    if (InSmellyFoot()) {
        StartRoutine(FillIt(SMELLY_TARGET));
        SmellyScene = true;
        return;
    }
    Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 0);
    UnlockLevelAfter(Prefs(), PEDICURE_LEVEL);
    StartRoutine(FillIt(PEDICURE_TARGET));
}

void NailBrush::HandOverToCottonBud() {
    GameObject* bud = ActivateNext.Get();
    OfferTool(bud);
    if (GameObject* tip = bud ? bud->Child(0) : nullptr)
        if (auto* wiping = tip->GetComponent<CottonBudScript>()) wiping->SetEnabled(true);
    if (GameObject* holder = gameObject()->Parent()) holder->SetActive(false);
}

Routine NailBrush::FillIt(float value) {
    while (NextLvlImg && NextLvlImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        Image* bar = NextLvlImg.Get();
        if (!bar) co_return;
        bar->SetFillAmount(bar->FillAmount() + STEP);
        if (bar->FillAmount() >= value) {
            ShowNextButton(ActivateNext.Get());
            if (SmellyScene) HandOverToCottonBud();
        }
        if (bar->FillAmount() >= LEVEL_END) {
            bar->SetFillAmount(1);
            HideBarFrame(bar);
        }
    }
}

}  // namespace velmora
