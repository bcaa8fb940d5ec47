/*
 * Advances the bar on a two-second timer by an amount that depends on fishCount, and finishes the
 * level once the fill reaches 0.95. The count is raised from FishScript, which reaches this object
 * through the static instance set in Start.
 */
#include "levels/fish_spa/fish_count.h"

#include "common/level_unlock.h"
#include "levels/stage_progress.h"
#include "platform/core/time_state.h"
#include "platform/core/ui.h"

namespace velmora {

VELMORA_BEHAVIOUR(FishCount, t) {
    t.Field("Top", &FishCount::Top);
    t.Field("Bot", &FishCount::Bot);
    t.Field("Next", &FishCount::Next);
    t.Field("fishCount", &FishCount::fishCount);
}

namespace {
constexpr float STEP_SECONDS = 2;
constexpr float LEVEL_DONE = 0.95f;
constexpr int FISH_SPA_LEVEL = 4;
}  // namespace

void FishCount::Start() {
    fishCount = 0;
    instance = this;
}

float FishCount::StepFor(int fish) {
    // Two fish sit between one (0.03) and three (0.06), so every added fish speeds the bar up.
    static constexpr float STEPS[] = {0.02f, 0.03f, 0.045f, 0.06f};
    // Clamping keeps the table index within 0 to 3 whatever the count holds.
    if (fish < 0) fish = 0;
    if (fish > 3) fish = 3;
    return STEPS[fish];
}

void FishCount::Update() {
    timer += Time().deltaTime;
    if (timer < STEP_SECONDS) return;
    timer = 0;
    Image* bar = Top ? Top->GetComponent<Image>() : nullptr;
    if (!bar) return;
    // From an empty bar, no fish needs 48 steps of 0.02, about 96 seconds; three fish need 16
    // steps of 0.06, about 32.
    bar->SetFillAmount(bar->FillAmount() + StepFor(fishCount));
    CompleteIfFull(bar->FillAmount());
}

void FishCount::CompleteIfFull(float fill) {
    if (fill < LEVEL_DONE) return;
    UnlockLevelAfter(Prefs(), FISH_SPA_LEVEL);
    ShowNextButton(Next.Get());
    if (Top) Top->SetActive(false);
    if (Bot) Bot->SetActive(false);
}

}  // namespace velmora
