/*
 * Takes the feet through four layer stages and a final wipe, driven by the name of the tool that
 * touches them. A cream or oil contact goes to LayerStage, which shows the layer, blocks further
 * contacts and starts DisableAnimAfter; that routine raises the bar through FillIt, fades the
 * layer and offers the next tool. The last oil is only half faded, because Wipe needs it visible
 * to finish the level. The towel's fill to 0.95 is the one that passes LEVEL_DONE and so reaches
 * CompleteLevel.
 */
#include "levels/massage/massage_feet.h"

#include "common/level_unlock.h"
#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_progress.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(MassageFeet, t) {
    t.Field("FirstToActivate", &MassageFeet::FirstToActivate);
    t.Field("SecondToActivate", &MassageFeet::SecondToActivate);
    t.Field("ThirdToActivate", &MassageFeet::ThirdToActivate);
    t.Field("FourthToActivate", &MassageFeet::FourthToActivate);
    t.Field("HandsMassage", &MassageFeet::HandsMassage);
    t.Field("FeetOil", &MassageFeet::FeetOil);
    t.Field("FeetOil1", &MassageFeet::FeetOil1);
    t.Field("FeetCream", &MassageFeet::FeetCream);
    t.Field("FeetCream1", &MassageFeet::FeetCream1);
    t.Field("Top", &MassageFeet::Top);
    t.Field("Bot", &MassageFeet::Bot);
    t.Field("Next", &MassageFeet::Next);
    t.Field("cleaningSpeed", &MassageFeet::cleaningSpeed);
}

namespace {
constexpr int CREAM_SOUND = 6;
constexpr int OIL_SOUND = 20;
constexpr int TOWEL_SOUND = 4;
constexpr float HALF_STEP = 0.01f;
constexpr float FADE_STEP = 0.01f;
constexpr float LEVEL_DONE = 0.9f;
constexpr int MASSAGE_LEVEL = 6;
constexpr float MASSAGE_SECONDS = 6;
constexpr float REST_SECONDS = 3;
// The last oil fades to half and is then left a little under it, for the towel to wipe.
constexpr float HALF_FADED = 0.5f;
constexpr float LEFT_FOR_TOWEL = 0.45f;

void SetAlpha(GameObject* layer, float alpha) {
    if (auto* sprite = layer ? layer->GetComponent<SpriteRenderer>() : nullptr)
        sprite->color.a = alpha;
}

SoundManager* Sound() { return SoundManager::instance.Get(); }
}  // namespace

// The amounts are bar levels to reach, not additions. The highest here, 0.8, has to stay far
// enough below LEVEL_DONE that FillIt's overshoot of up to 0.02 does not end the level before the
// towel.
void MassageFeet::OnTriggerEnter(Collider2D& other) {
    GameObject& tool = *other.gameObject();
    const std::string& name = tool.Name();
    if (name == "Cream")
        LayerStage(tool, CREAM_SOUND, FeetCream.Get(), 0.2f, FirstToActivate.Get());
    else if (name == "Cream1")
        LayerStage(tool, CREAM_SOUND, FeetCream1.Get(), 0.4f, SecondToActivate.Get());
    else if (name == "EssentialOil")
        LayerStage(tool, OIL_SOUND, FeetOil.Get(), 0.6f, ThirdToActivate.Get());
    else if (name == "EssentialOil1")
        LayerStage(tool, OIL_SOUND, FeetOil1.Get(), 0.8f, FourthToActivate.Get());
}

void MassageFeet::OnTriggerStay(Collider2D& other) {
    if (other.gameObject()->Name() == "Towel") Wipe(*other.gameObject());
}

void MassageFeet::OnTriggerExit(Collider2D& other) {
    if (other.gameObject()->Name() != "Towel") return;
    if (SoundManager* sound = Sound()) sound->EndGatedLoop();
}

// The tool is hidden here, so the routine runs on the feet, which stay active through the stage.
void MassageFeet::LayerStage(GameObject& tool, int effect, GameObject* layer, float amount,
                             GameObject* next) {
    if (SoundManager* sound = Sound()) sound->PlayOneShotSound(effect);
    if (layer) layer->SetActive(true);
    tool.SetActive(false);
    // The feet take no other tool until this stage's bar movement is over.
    EnableCollider(gameObject(), false);
    if (HandsMassage) HandsMassage->SetActive(true);
    StartRoutine(DisableAnimAfter(amount, next, layer));
}

// Called for each stay contact, so wiping goes on only while the towel touches the feet. At the
// default speed of 0.01, the oil left at 0.45 needs about 35 calls to come down to 0.1. The
// towel's sound starts before the oil is checked and so plays even with nothing to wipe.
void MassageFeet::Wipe(GameObject& towel) {
    if (SoundManager* sound = Sound()) sound->StartGatedLoop(TOWEL_SOUND);
    if (!FeetOil1 || !FeetOil1->ActiveInHierarchy()) return;
    AddLayerAlpha(FeetOil1.Get(), -cleaningSpeed);
    if (LayerAlpha(FeetOil1.Get()) > 0.1f) return;
    FeetOil1->SetActive(false);
    towel.SetActive(false);
    if (SoundManager* sound = Sound()) sound->EndGatedLoop();
    StartRoutine(FillIt(0.95f));
}

Image* MassageFeet::Bar() const { return Top ? Top->GetComponent<Image>() : nullptr; }

// FillIt calls this on each pass at or above LEVEL_DONE, so whatever is added here has to bear
// being repeated.
void MassageFeet::CompleteLevel() {
    UnlockLevelAfter(Prefs(), MASSAGE_LEVEL);
    ShowNextButton(Next.Get());
    if (Top) Top->SetActive(false);
    if (Bot) Bot->SetActive(false);
}

// The next tool is heralded at once but offered only after the massage, the fade and the rest, so
// at least 9 seconds later. FillIt runs beside this routine and does not delay it.
Routine MassageFeet::DisableAnimAfter(float amount, Ref<GameObject> NextToActivate,
                                      Ref<GameObject> ToDisable) {
    HeraldTool(NextToActivate.Get());
    StartRoutine(FillIt(amount));
    co_await WaitForSeconds(MASSAGE_SECONDS);
    // The last oil is told apart by object name, so FeetOil1's name must differ from the other
    // layers'. It must not be hidden here, since Wipe does nothing while it is inactive.
    bool lastOil = ToDisable && FeetOil1 && ToDisable->Name() == FeetOil1->Name();
    if (ToDisable && ToDisable->ActiveInHierarchy() && !lastOil) {
        // From alpha 1 the layer is hidden after about 80 frames and the loop ends after about 90.
        // LayerAlpha gives 0 where there is no sprite, so such a layer ends the loop at once.
        while (ToDisable && LayerAlpha(ToDisable.Get()) >= 0.1f) {
            co_await WaitForEndOfGameFrame{};
            AddLayerAlpha(ToDisable.Get(), -FADE_STEP);
            // Hidden early; the alpha keeps falling on the hidden layer until the loop ends.
            if (LayerAlpha(ToDisable.Get()) <= 0.2f) ToDisable->SetActive(false);
        }
    } else {
        // The step that reaches 0.5 drops the alpha to 0.45, which also ends the loop. A layer
        // that starts at or below 0.5 keeps its alpha.
        while (ToDisable && LayerAlpha(ToDisable.Get()) > HALF_FADED) {
            co_await WaitForEndOfGameFrame{};
            AddLayerAlpha(ToDisable.Get(), -FADE_STEP);
            if (LayerAlpha(ToDisable.Get()) <= HALF_FADED)
                SetAlpha(ToDisable.Get(), LEFT_FOR_TOWEL);
        }
    }
    co_await WaitForSeconds(REST_SECONDS);
    OfferTool(NextToActivate.Get());
    if (HandsMassage) HandsMassage->SetActive(false);
}

// Adds half a step before the pause and half after it, about 0.02 a frame. The test includes the
// target, so the bar ends slightly above it: from 0 to 0.2 takes ten or eleven passes, depending
// on rounding.
Routine MassageFeet::FillIt(float fillAmount) {
    while (Bar() && Bar()->FillAmount() <= fillAmount) {
        Image* bar = Bar();
        bar->SetFillAmount(bar->FillAmount() + HALF_STEP);
        co_await WaitForEndOfGameFrame{};
        // The bar is looked up again because it may have gone during the pause; leaving the loop
        // this way still arms the collider below.
        if (!(bar = Bar())) break;
        bar->SetFillAmount(bar->FillAmount() + HALF_STEP);
        if (bar->FillAmount() >= LEVEL_DONE) CompleteLevel();
    }
    EnableCollider(gameObject());
}

}  // namespace velmora
