/*
 * Moves the progress bar to a stage's target frame by frame, then swaps the finished tool for the
 * next.
 */
#include "levels/stage_fill.h"

#include "levels/stage_progress.h"

namespace velmora {

namespace {
constexpr float STAGE_STEP = 0.02f;
}  // namespace

Routine FillStage(Ref<Image> bar, float value, std::function<void()> handOver) {
    while (bar && bar->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        Image* image = bar.Get();
        if (!image) co_return;
        // From 0.15 to 0.3 this takes about eight frames.
        image->SetFillAmount(image->FillAmount() + STAGE_STEP);
        if (image->FillAmount() >= value) handOver();
    }
}

void HandOver(GameObject* next, GameObject* finished) {
    OfferTool(next);
    if (finished) finished->SetActive(false);
}

}  // namespace velmora
