/*
 * Runs the foot-care stages from the feet's side, choosing the action by the exact name of the
 * touching object. Cream, gel and spray act once on entry and leave the rest to timed routines,
 * while tissue and powder change layer alphas a little on every contact step. Each stage ends in
 * FillIt, which hides the used tool, moves the shared bar to the stage's target and readies the
 * next tool. The layers' alphas and active flags also carry state: WaitForMassage and FillIt read
 * them to decide which fade to run.
 */
#include "levels/smelly_foot/smelly_feet_colider.h"

#include "common/game_calls.h"
#include "common/level_unlock.h"
#include "common/sound_manager.h"
#include "levels/blink_animation.h"
#include "levels/layer_alpha.h"
#include "levels/stage_progress.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(SmellyFeetColider, t) {
    t.Field("cleaningSpeed", &SmellyFeetColider::cleaningSpeed);
    t.Field("MassageAnim", &SmellyFeetColider::MassageAnim);
    t.Field("FirstToolToActivate", &SmellyFeetColider::FirstToolToActivate);
    t.Field("SecondToolToActivate", &SmellyFeetColider::SecondToolToActivate);
    t.Field("ThirdToolToActivate", &SmellyFeetColider::ThirdToolToActivate);
    t.Field("FourthToolToActivate", &SmellyFeetColider::FourthToolToActivate);
    t.Field("CreamOnFeet", &SmellyFeetColider::CreamOnFeet);
    t.Field("GelOnFeet", &SmellyFeetColider::GelOnFeet);
    t.Field("SprayOnFeet", &SmellyFeetColider::SprayOnFeet);
    t.Field("PowderOnFeet", &SmellyFeetColider::PowderOnFeet);
    t.Field("Next", &SmellyFeetColider::Next);
    t.Field("NextLvlImg", &SmellyFeetColider::NextLvlImg);
    t.Field("firstTime", &SmellyFeetColider::firstTime);
}

namespace {

constexpr int RUB_SOUND = 3;
constexpr int TISSUE_SOUND = 9;
constexpr int POWDER_SOUND = 10;
constexpr float MASSAGE_SECONDS = 6;
constexpr float AFTER_MASSAGE_SECONDS = 3.5f;
constexpr float SPRAY_SECONDS = 5;
constexpr float CREAM_TARGET = 0.45f;
constexpr float GEL_TARGET = 0.6f;
constexpr float TISSUE_TARGET = 0.7f;
constexpr float SPRAY_TARGET = 0.8f;
constexpr float POWDER_TARGET = 0.97f;
// It lies between the spray's 0.8 and the powder's 0.97, so of the stage targets only the powder's
// carries the bar past the level's end.
constexpr float LEVEL_END = 0.95f;
constexpr float STEP = 0.01f;
constexpr float FADE_STEP = 0.01f;
constexpr float SPRAY_STEP = 0.05f;
constexpr int SMELLY_FOOT_LEVEL = 2;

SoundManager* Sound() { return SoundManager::instance.Get(); }

bool IsActive(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }

// Changes a layer's alpha and keeps its colour.
void SetAlpha(GameObject* layer, float alpha) {
    if (auto* sprite = layer ? layer->GetComponent<SpriteRenderer>() : nullptr)
        sprite->color.a = alpha;
}

}  // namespace

void SmellyFeetColider::OnTriggerEnter(Collider2D& other) {
    GameObject& tool = *other.gameObject();
    if (tool.Name() == "Cream")
        Rub(tool, CreamOnFeet, CREAM_TARGET, FirstToolToActivate);
    else if (tool.Name() == "Gel")
        Rub(tool, GelOnFeet, GEL_TARGET, SecondToolToActivate);
    else if (tool.Name() == "Spray" && firstTime) {
        // firstTime lets a single spray routine start, however often the nozzle enters the feet
        // again.
        SetActive(SprayOnFeet, true);
        firstTime = false;
        StartRoutine(SprayBeforeDeActivate(SPRAY_SECONDS, tool.Parent()));
    }
}

void SmellyFeetColider::OnTriggerStay(Collider2D& other) {
    GameObject& tool = *other.gameObject();
    if (tool.Name() == "Tissue")
        Wipe(tool);
    else if (tool.Name() == "Powder")
        Powder(tool);
}

// The spray sounds for as long as it is held: neither its nozzle ("Spray") nor its own bottle
// ("HandleSpray") leaving the feet stops it.
void SmellyFeetColider::OnTriggerExit(Collider2D& other) {
    const std::string& name = other.gameObject()->Name();
    // Gel and cream play a one-shot, not the gated loop, so their leaving has no loop of their own
    // to end.
    if (name == "Gel" || name == "Cream" || name == "Spray" || name == "HandleSpray") return;
    if (SoundManager* s = Sound()) s->EndGatedLoop();
}

void SmellyFeetColider::Rub(GameObject& tool, Ref<GameObject> layer, float target,
                            Ref<GameObject> next) {
    if (SoundManager* s = Sound()) s->PlayOneShotSound(RUB_SOUND);
    tool.SetActive(false);
    SetActive(layer, true);
    SetActive(MassageAnim, true);
    // The routine belongs to the feet, so it keeps running although the tool that caused it is
    // already hidden.
    StartRoutine(WaitForMassage(MASSAGE_SECONDS, &tool, target, next));
}

void SmellyFeetColider::Wipe(GameObject& tissue) {
    if (SoundManager* s = Sound()) s->StartGatedLoop(TISSUE_SOUND);
    AddLayerAlpha(GelOnFeet.Get(), -cleaningSpeed);
    // The massage leaves the gel at 0.45, so at 0.01 a step wiping takes about 35 steps to get
    // down to 0.1.
    if (LayerAlpha(GelOnFeet.Get()) > 0.1f) return;
    SetActive(GelOnFeet, false);
    if (SoundManager* s = Sound()) s->EndGatedLoop();
    // FillIt hides the tissue first of all, and a hidden tissue makes no more contacts that could
    // start the stage's end again.
    StartRoutine(FillIt(TISSUE_TARGET, ThirdToolToActivate, &tissue));
}

void SmellyFeetColider::Powder(GameObject& powder) {
    if (SoundManager* s = Sound()) s->StartGatedLoop(POWDER_SOUND);
    // Powder comes in at the same rate as the spray layer goes out, so one seems to cover the
    // other.
    AddLayerAlpha(PowderOnFeet.Get(), cleaningSpeed);
    AddLayerAlpha(SprayOnFeet.Get(), -cleaningSpeed);
    if (LayerAlpha(PowderOnFeet.Get()) < 0.9f) return;
    // The powder's sound runs on until the powder box leaves the feet.
    if (SoundManager* s = Sound()) s->canPlaySound = true;
    SetActive(SprayOnFeet, false);
    StartRoutine(FillIt(POWDER_TARGET, nullptr, powder.Parent()));
    // At full alpha the layer takes about 90 frames of 0.01 to fade to 0.1 in FillIt, before the
    // bar moves.
    SetLayerColor(PowderOnFeet.Get(), Color::White(1));
}

Routine SmellyFeetColider::WaitForMassage(float timer, Ref<GameObject> tool, float target,
                                          Ref<GameObject> next) {
    HeraldTool(next.Get());
    co_await WaitForSeconds(timer);
    // The active layer tells which massage is ending. Cream is tested first, which works for a
    // later gel because the cream's own fade has switched its layer off.
    if (IsActive(CreamOnFeet)) {
        while (LayerAlpha(CreamOnFeet.Get()) >= 0.1f) {
            co_await WaitForEndOfGameFrame{};
            AddLayerAlpha(CreamOnFeet.Get(), -FADE_STEP);
            // The layer is switched off at 0.2 already, before the loop reaches its own bound of
            // 0.1.
            if (LayerAlpha(CreamOnFeet.Get()) <= 0.2f) SetActive(CreamOnFeet, false);
        }
    } else if (IsActive(GelOnFeet)) {
        while (LayerAlpha(GelOnFeet.Get()) > 0.5f) {
            co_await WaitForEndOfGameFrame{};
            AddLayerAlpha(GelOnFeet.Get(), -FADE_STEP);
        }
        // A thin gel is left for the tissue to wipe.
        SetAlpha(GelOnFeet.Get(), 0.45f);
    }
    co_await WaitForSeconds(AFTER_MASSAGE_SECONDS);
    StartRoutine(FillIt(target, next, tool));
}

Routine SmellyFeetColider::SprayBeforeDeActivate(float timer, Ref<GameObject> spray) {
    co_await WaitForSeconds(1);
    // At 0.05 a frame, a layer starting from 0 needs about 18 frames to reach 0.9.
    while (LayerAlpha(SprayOnFeet.Get()) < 0.9f) {
        co_await WaitForEndOfGameFrame{};
        if (!SprayOnFeet) co_return;
        AddLayerAlpha(SprayOnFeet.Get(), SPRAY_STEP);
    }
    SetLayerColor(SprayOnFeet.Get(), Color::White(1));
    co_await WaitForSeconds(timer);
    StartRoutine(FillIt(SPRAY_TARGET, FourthToolToActivate, spray));
    // OnTriggerExit ignores the spray's parts, so its sound has to be ended here, once the
    // spraying time is over.
    if (SoundManager* s = Sound()) s->EndGatedLoop();
}

Routine SmellyFeetColider::FillIt(float value, Ref<GameObject> NextToactivate,
                                  Ref<GameObject> ToDisable) {
    SetActive(ToDisable, false);
    // Powder leaves its layer at 0.9 or more, which sends the last stage through this fade before
    // the bar moves.
    if (LayerAlpha(PowderOnFeet.Get()) >= 0.9f) {
        while (LayerAlpha(PowderOnFeet.Get()) >= 0.1f) {
            co_await WaitForEndOfGameFrame{};
            AddLayerAlpha(PowderOnFeet.Get(), -FADE_STEP);
            if (LayerAlpha(PowderOnFeet.Get()) <= 0.1f) SetActive(PowderOnFeet, false);
        }
    }
    // From 0.30, the cream's target of 0.45 takes about 15 frames. A bar standing exactly at the
    // target still gets one more step, so the next tool is readied then too.
    while (NextLvlImg && NextLvlImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        Image* bar = NextLvlImg.Get();
        if (!bar) co_return;
        bar->SetFillAmount(bar->FillAmount() + STEP);
        if (GameObject* next = NextToactivate.Get(); next && bar->FillAmount() >= value) {
            // EnableCollider reaches just the object's own box, and the powder is picked up by its
            // handle's first child.
            EnableCollider(next->Name() == "PowderHandle" ? next->Child(0) : next);
            if (BlinkAnimation* pulse = BlinkAnimation::On(next)) pulse->SetEnabled(true);
        }
        if (bar->FillAmount() >= LEVEL_END) EndLevel(*bar);
    }
}

void SmellyFeetColider::EndLevel(Image& bar) {
    UnlockLevelAfter(Prefs(), SMELLY_FOOT_LEVEL);
    // A full bar is above every stage target, so this also ends FillIt's loop and the level is
    // finished once.
    bar.SetFillAmount(1);
    ShowNextButton(Next.Get());
    HideBarFrame(&bar);
}

}  // namespace velmora
