/*
 * Turns contact between brush and nails into stage progress. Each physics step of a contact looks
 * up the nail by name, tests the bristles and makes the nail opaque; a nail newly marked as
 * finished leads to the count check. At ten, the preferences are written and a routine moves the
 * bar, one step a frame, until the next button shows.
 */
#include "levels/pedicure/nail_brush.h"

#include "common/const.h"
#include "common/level_unlock.h"
#include "common/sound_manager.h"
#include "levels/stage_progress.h"
#include "platform/core/physics.h"
#include "platform/core/preference_store.h"

namespace velmora {

VELMORA_BEHAVIOUR(NailBrush, t) {
    t.Field("ActivateNext", &NailBrush::ActivateNext);
    t.Field("NextLvlImg", &NailBrush::NextLvlImg);
    DescribeTenNails(t, &NailBrush::nails);
    t.Method("CheckForEnd", &NailBrush::CheckForEnd);
}

namespace {

constexpr float TARGET = 0.95f;
constexpr float LEVEL_END = 0.95f;
constexpr float STEP = 0.02f;
constexpr int PEDICURE_LEVEL = 3;
constexpr const char* BRISTLES = "Nail";

}  // namespace

void NailBrush::OnTriggerExit(Collider2D&) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

// The brush paints with its bristles, its "Nail" child, which gives the nail its colour; the
// handle only grabs, so a nail counts once the bristles have been on it. A brush without
// bristles paints with all of it.
bool NailBrush::BristlesTouch(const Collider2D& nail) const {
    GameObject* tip = gameObject()->FindChild(BRISTLES);
    if (!tip) return true;
    auto* box = tip->GetComponent<BoxCollider2D>();
    // Unlike a missing child, bristles that are inactive or have no enabled box paint nothing.
    return box && box->Enabled() && tip->ActiveInHierarchy() &&
           box->WorldBox().Overlaps(nail.WorldBox());
}

void NailBrush::OnTriggerStay(Collider2D& other) {
    GameObject& nail = *other.gameObject();
    int index = NailIndex(nail.Name());
    if (index < 0 || !BristlesTouch(other)) return;
    MakeNailOpaque(&nail);
    // Contact repeats this on every physics step, so the return keeps a nail that is already
    // finished from reaching the count check and starting the ending again.
    if (!nails.Finish(index)) return;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->canPlaySound = true;
    CheckForEnd(nails.count);
}

void NailBrush::CheckForEnd(int done) {
    if (done != NAIL_COUNT) return;
    Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 0);
    // Called before the routine starts, so the unlock does not depend on the bar reaching its end.
    UnlockLevelAfter(Prefs(), PEDICURE_LEVEL);
    StartRoutine(FillIt(TARGET));
}

Routine NailBrush::FillIt(float value) {
    // From 0.90 the bar goes to 0.92, 0.94 and 0.96; that last step passes both thresholds, so the
    // button shows, the bar jumps to 1 and the loop ends.
    while (NextLvlImg && NextLvlImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        // Fetched again after the wait, because the image may have gone during the frame.
        Image* bar = NextLvlImg.Get();
        if (!bar) co_return;
        bar->SetFillAmount(bar->FillAmount() + STEP);
        if (bar->FillAmount() >= value) ShowNextButton(ActivateNext.Get());
        if (bar->FillAmount() >= LEVEL_END) {
            bar->SetFillAmount(1);
            HideBarFrame(bar);
        }
    }
}

}  // namespace velmora
