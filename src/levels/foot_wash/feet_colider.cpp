/*
 * Runs the first washing stages as tools touch the feet: soap, sponge, first rinse, then gel. The
 * alpha of SoapOnFoot is the progress of the first three: soap brings it to 0.4, the sponge to 1
 * and the shower back to 0. Each of those ends by starting FillIt1, which raises the bar and then
 * offers the next tool. The gel splits this work, with FillIt moving the bar while WiatForAnim
 * times the massage and brings in the next tool.
 */
#include "levels/foot_wash/feet_colider.h"

#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_progress.h"
#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(FeetColider, t) {
    t.Field("NextLevelImg", &FeetColider::NextLevelImg);
    t.Field("cleaningSpeed", &FeetColider::cleaningSpeed);
    t.Field("DustFoot", &FeetColider::DustFoot);
    t.Field("SoapOnFoot", &FeetColider::SoapOnFoot);
    t.Field("GelOnFoot", &FeetColider::GelOnFoot);
    t.Field("MassageAnim", &FeetColider::MassageAnim);
    t.Field("WaterBubbles", &FeetColider::WaterBubbles);
    t.Field("FirstToActivate", &FeetColider::FirstToActivate);
    t.Field("SecondToActivate", &FeetColider::SecondToActivate);
    t.Field("ThirdToActivate", &FeetColider::ThirdToActivate);
    t.Field("ActivateNext", &FeetColider::ActivateNext);
    t.Field("ShowerPos", &FeetColider::ShowerPos);
    t.Field("ShowerEffect", &FeetColider::ShowerEffect);
    t.Field("soapBubble", &FeetColider::soapBubble);
    t.Field("soapFoam", &FeetColider::soapFoam);
    t.Field("spongeBubbles", &FeetColider::spongeBubbles);
    t.Field("spawnBubble", &FeetColider::spawnBubble);
}

namespace {

SoundManager* Sound() { return SoundManager::instance.Get(); }

void StartGated(int effect) {
    if (SoundManager* s = Sound()) s->StartGatedLoop(effect);
}

void EndGated() {
    if (SoundManager* s = Sound()) s->EndGatedLoop();
}

}  // namespace

void FeetColider::Start() {
    // Remembers the shower's starting place so that Rinse can put it back there.
    if (ShowerPos) ShowerVect = ShowerPos->Position();
}

void FeetColider::OnTriggerStay(Collider2D& other) {
    GameObject& tool = *other.gameObject();
    if (tool.Name() == "Soap")
        Soap(tool);
    else if (tool.Name() == "Sponge")
        Sponge(tool);
    else if (tool.Name() == "Shower" && NextLevelImg && NextLevelImg->FillAmount() < 0.5f)
        Rinse(tool);
}

void FeetColider::OnTriggerExit(Collider2D& other) {
    // Gel plays a one-shot, so it has no loop of its own to end when it leaves.
    if (other.gameObject()->Name() != "Gel") EndGated();
}

void FeetColider::OnTriggerEnter(Collider2D& other) {
    if (other.gameObject()->Name() == "Gel") Gel(*other.gameObject());
}

void FeetColider::Soap(GameObject& soap) {
    if (spawnBubble) StartRoutine(SpawnBubble(&soap, soapFoam));
    StartGated(1);
    // Dust fades faster than soap builds up: with a cleaningSpeed of 0.01 it loses 0.03 for every
    // 0.01 of soap gained.
    AddLayerAlpha(DustFoot.Get(), -(cleaningSpeed + 0.02f));
    AddLayerAlpha(SoapOnFoot.Get(), cleaningSpeed);
    if (LayerAlpha(SoapOnFoot.Get()) < 0.4f) return;
    EndGated();
    // Pins the alpha at exactly 0.4, so the sponge starts from the same level however far the last
    // step overshot.
    SetLayerColor(SoapOnFoot.Get(), Color::White(0.4f));
    StartRoutine(FillIt1(0.17f, FirstToActivate));
    soap.SetActive(false);
}

void FeetColider::Sponge(GameObject& sponge) {
    if (spawnBubble) StartRoutine(SpawnBubble(&sponge, spongeBubbles));
    StartGated(16);
    AddLayerAlpha(SoapOnFoot.Get(), cleaningSpeed);
    // The sponge carries on with the layer the soap left at 0.4, and from 0.9 it is rounded up to
    // full.
    if (LayerAlpha(SoapOnFoot.Get()) < 0.9f) return;
    EndGated();
    SetLayerColor(SoapOnFoot.Get(), Color::White(1));
    StartRoutine(FillIt1(0.24f, SecondToActivate));
    sponge.SetActive(false);
}

void FeetColider::Rinse(GameObject& shower) {
    StartGated(2);
    AddLayerAlpha(SoapOnFoot.Get(), -cleaningSpeed);
    if (LayerAlpha(SoapOnFoot.Get()) > 0.2f) return;
    EndGated();
    GameObject* handle = shower.Parent();
    if (handle) handle->SetActive(false);
    SetLayerColor(SoapOnFoot.Get(), Color::White(0));
    if (SoapOnFoot) SoapOnFoot->SetActive(false);
    // Moved while hidden, so the shower is back at its starting place when it is next shown.
    if (handle) handle->SetPosition(ShowerVect);
    if (ShowerEffect) ShowerEffect->SetActive(false);
    // FillIt1 stops just above 0.5, which closes the rinse branch in OnTriggerStay.
    StartRoutine(FillIt1(0.5f, ThirdToActivate));
}

void FeetColider::Gel(GameObject& gel) {
    SoundManager* s = Sound();
    // Skipped while a looping effect holds the gate.
    if (s && s->canPlaySound) s->PlayOneShotSound(3);
    if (GelOnFoot) GelOnFoot->SetActive(true);
    gel.SetActive(false);
    if (MassageAnim) MassageAnim->SetActive(true);
    StartRoutine(WiatForAnim(6));
    // Prepares the drops for the second shower pass: invisible, so that pass can fill them, and
    // with colliders on, so they can be touched.
    for (auto& drop : WaterBubbles) {
        SetLayerColor(drop.Get(), Color::White(0));
        EnableCollider(drop.Get());
    }
    StartRoutine(FillIt(0.6f));
}

Routine FeetColider::SpawnBubble(Ref<GameObject> tool, Template bubble) {
    // The flag is shared by soap and sponge and limits bubbles to one per 0.15 seconds, although
    // contact callbacks come far more often.
    spawnBubble = false;
    co_await WaitForSeconds(0.15f);
    if (tool && bubble.object)
        GetEngine().Instantiate(*bubble.object, soapBubble.Get(), tool->Position());
    // Set again even if the tool has gone, otherwise no further bubble could appear.
    spawnBubble = true;
}

Routine FeetColider::WiatForAnim(float timer) {
    HeraldTool(ActivateNext.Get());
    co_await WaitForSeconds(timer);
    // Starting from full alpha, the gel takes about 90 frames to fade to 0.1. With the 6 seconds
    // before and 4 after, that sets when the next tool arrives.
    while (LayerAlpha(GelOnFoot.Get()) > 0.1f) {
        co_await WaitForEndOfGameFrame{};
        AddLayerAlpha(GelOnFoot.Get(), -0.01f);
        if (LayerAlpha(GelOnFoot.Get()) <= 0.1f && GelOnFoot) GelOnFoot->SetActive(false);
    }
    co_await WaitForSeconds(4);
    if (ActivateNext) {
        ActivateNext->SetActive(true);
        OfferTool(ActivateNext.Get());
    }
}

Routine FeetColider::FillIt(float value) {
    // Offers no tool at the end, because WiatForAnim does that after the massage.
    while (NextLevelImg && NextLevelImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        if (NextLevelImg) NextLevelImg->SetFillAmount(NextLevelImg->FillAmount() + 0.01f);
    }
}

Routine FeetColider::FillIt1(float value, Ref<GameObject> next) {
    while (NextLevelImg && NextLevelImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        if (NextLevelImg) NextLevelImg->SetFillAmount(NextLevelImg->FillAmount() + 0.01f);
    }
    // The loop ends either past the target or because the bar is gone; in the second case no tool
    // is offered.
    if (NextLevelImg && NextLevelImg->FillAmount() >= value) OfferTool(next.Get());
}

}  // namespace velmora
