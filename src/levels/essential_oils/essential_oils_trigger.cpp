/*
 * Turns tool contacts on the feet into stages of the level. Touching with an oil or the cream goes
 * through ApplyLayer, which shows that layer and hides the tool, while the towel wears the second
 * oil down in Wipe for as long as it stays in contact. Both paths end in FillIt, a routine that
 * raises the bar, lets the hands work, fades what is on the feet and offers the next tool. FillIt
 * is not told which stage it serves: it decides from which layers are active and from the next
 * tool's name, so layers must be switched on or off before it looks at them.
 */
#include "levels/essential_oils/essential_oils_trigger.h"

#include "common/level_unlock.h"
#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_progress.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(EssentialOilsTrigger, t) {
    t.Field("Next", &EssentialOilsTrigger::Next);
    t.Field("Top", &EssentialOilsTrigger::Top);
    t.Field("Bot", &EssentialOilsTrigger::Bot);
    t.Field("cleanSpeed", &EssentialOilsTrigger::cleanSpeed);
    t.Field("FeetOil", &EssentialOilsTrigger::FeetOil);
    t.Field("FeetOil1", &EssentialOilsTrigger::FeetOil1);
    t.Field("CreamOnFoot", &EssentialOilsTrigger::CreamOnFoot);
    t.Field("HandMassageAnim", &EssentialOilsTrigger::HandMassageAnim);
    t.Field("FirstToActivate", &EssentialOilsTrigger::FirstToActivate);
    t.Field("SecondToActivate", &EssentialOilsTrigger::SecondToActivate);
    t.Field("ThirdToActivate", &EssentialOilsTrigger::ThirdToActivate);
    t.Method("PlaySound", &EssentialOilsTrigger::PlaySound);
    t.Method("StopSound", &EssentialOilsTrigger::StopSound);
}

namespace {
constexpr int OIL_SOUND = 20;
constexpr int CREAM_SOUND = 6;
constexpr int TOWEL_SOUND = 4;
// This step and the fade step below are applied once per frame wait and are not scaled by elapsed
// time.
constexpr float BAR_STEP = 0.02f;
constexpr float FADE_STEP = 0.01f;
constexpr float GONE = 0.1f;
// The second oil is left half visible for the towel to wipe.
constexpr float LEFT_FOR_TOWEL = 0.5f;
constexpr float LEVEL_DONE = 0.95f;
constexpr int ESSENTIAL_OILS_LEVEL = 5;
constexpr float MASSAGE_SECONDS = 6;
constexpr float REST_SECONDS = 3;

bool Active(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }

void SetAlpha(GameObject* layer, float alpha) {
    if (auto* sprite = layer ? layer->GetComponent<SpriteRenderer>() : nullptr)
        sprite->color.a = alpha;
}

// A layer worked in by the hands fades 0.01 a game frame; once faint it is switched off.
Routine FadeLayerOut(Ref<GameObject> layer) {
    while (layer && LayerAlpha(layer.Get()) > GONE) {
        co_await WaitForEndOfGameFrame{};
        // The layer may have gone during the wait, so it is tested again before use.
        if (!layer) co_return;
        AddLayerAlpha(layer.Get(), -FADE_STEP);
        if (LayerAlpha(layer.Get()) <= GONE) layer->SetActive(false);
    }
}

}  // namespace

// The tool's name picks the sound, layer, bar target and successor. The towel is absent because
// wiping takes repeated contact; its own target, 0.75, is set in Wipe and falls between the second
// oil's 0.5 and the cream's 0.95.
void EssentialOilsTrigger::OnTriggerEnter(Collider2D& other) {
    GameObject& tool = *other.gameObject();
    const std::string& name = tool.Name();
    if (name == "EssentialOil")
        ApplyLayer(tool, OIL_SOUND, FeetOil.Get(), 0.25f, FirstToActivate.Get());
    else if (name == "EssentialOil1")
        ApplyLayer(tool, OIL_SOUND, FeetOil1.Get(), 0.5f, SecondToActivate.Get());
    else if (name == "Cream")
        ApplyLayer(tool, CREAM_SOUND, CreamOnFoot.Get(), LEVEL_DONE, nullptr);
}

void EssentialOilsTrigger::OnTriggerStay(Collider2D& other) {
    if (other.gameObject()->Name() == "Towel") Wipe(*other.gameObject());
}

void EssentialOilsTrigger::OnTriggerExit(Collider2D& other) {
    if (other.gameObject()->Name() == "Towel") StopSound();
}

void EssentialOilsTrigger::PlaySound(int i) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StartGatedLoop(i);
}

void EssentialOilsTrigger::StopSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

void EssentialOilsTrigger::ApplyLayer(GameObject& tool, int effect, GameObject* layer, float target,
                                      GameObject* next) {
    // A one-shot that leaves the gate open, skipped while a looping effect holds it.
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && sound->canPlaySound) sound->PlayOneShotSound(effect);
    if (layer) layer->SetActive(true);
    if (HandMassageAnim) HandMassageAnim->SetActive(true);
    StartRoutine(FillIt(target, next));
    // FillIt was started on the feet, not on the tool, so the tool can be hidden while the stage
    // plays on.
    tool.SetActive(false);
}

void EssentialOilsTrigger::Wipe(GameObject& towel) {
    PlaySound(TOWEL_SOUND);
    if (!FeetOil1) return;
    // Runs once per contact callback. At the default cleanSpeed of 0.01, going from the
    // half-visible 0.5 down to 0.1 takes about 40 of them.
    AddLayerAlpha(FeetOil1.Get(), -cleanSpeed);
    if (LayerAlpha(FeetOil1.Get()) > GONE) return;
    // Switched off before FillIt starts; were it still active, FillIt would set it back to half
    // alpha.
    FeetOil1->SetActive(false);
    StopSound();
    StartRoutine(FillIt(0.75f, ThirdToActivate));
    towel.SetActive(false);
}

// Compares names, not objects. A null successor, which the cream passes, gives false, so the cream
// stage takes the long massage wait.
bool EssentialOilsTrigger::IsThirdTool(GameObject* next) const {
    return next && ThirdToActivate && next->Name() == ThirdToActivate->Name();
}

Image* EssentialOilsTrigger::Bar() const { return Top ? Top->GetComponent<Image>() : nullptr; }

Routine EssentialOilsTrigger::FillIt(float value, Ref<GameObject> NextToActivate) {
    HeraldTool(NextToActivate.Get());
    // The test includes equality, so the bar ends just past its target: from empty, a target of
    // 0.25 takes 13 steps of 0.02 and stops near 0.26.
    while (Bar() && Bar()->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        if (Image* bar = Bar()) bar->SetFillAmount(bar->FillAmount() + BAR_STEP);
    }
    // After the towel the cream is usable at once; the other stages let the hands work first.
    bool third = IsThirdTool(NextToActivate.Get());
    if (third)
        EnableCollider(NextToActivate.Get());
    else
        co_await WaitForSeconds(MASSAGE_SECONDS);

    // The first oil is tested first and fades out completely, which leaves it inactive. The second
    // oil's run therefore reaches the other branch.
    if (Active(FeetOil))
        co_await FadeLayerOut(FeetOil);
    else if (Active(FeetOil1))
        SetAlpha(FeetOil1.Get(), LEFT_FOR_TOWEL);
    if (Active(CreamOnFoot)) {
        co_await FadeLayerOut(CreamOnFoot);
        co_await WaitForSeconds(REST_SECONDS);
        // The same 0.95 is the cream's bar target, and the loop above ends beyond it, so the
        // cream's own run passes this test.
        if (Bar() && Bar()->FillAmount() >= LEVEL_DONE) {
            Bar()->SetFillAmount(1);
            // One frame passes with the bar full before it is hidden.
            co_await WaitForEndOfGameFrame{};
            if (Top) Top->SetActive(false);
            if (Bot) Bot->SetActive(false);
            ShowNextButton(Next.Get());
            co_await WaitForEndOfGameFrame{};
            UnlockLevelAfter(Prefs(), ESSENTIAL_OILS_LEVEL);
        }
    }

    if (third)
        co_await WaitForEndOfGameFrame{};
    else
        co_await WaitForSeconds(REST_SECONDS);
    // Nothing follows the cream, whose successor is null.
    if (NextToActivate) OfferTool(NextToActivate.Get());
}

}  // namespace velmora
