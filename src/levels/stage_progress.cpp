#include "levels/stage_progress.h"

#include "levels/blink_animation.h"

namespace velmora {

void EnableCollider(GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* box = object->GetComponent<BoxCollider2D>()) box->SetEnabled(enabled);
}

void OfferTool(GameObject* next) {
    if (!next) return;
    // The pulse to enable is found on the argument, so no pulse needs to have started before.
    if (BlinkAnimation* pulse = BlinkAnimation::On(next)) pulse->SetEnabled(true);
    EnableCollider(next);
}

void ShowNextButton(GameObject* next) {
    if (!next) return;
    next->SetActive(true);
    if (auto* button = next->GetComponent<Button>()) button->interactable = true;
}

void HideBarFrame(Image* bar) {
    if (bar && bar->gameObject()->Parent()) bar->gameObject()->Parent()->SetActive(false);
}

}  // namespace velmora
