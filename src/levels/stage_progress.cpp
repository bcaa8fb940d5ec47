#include "levels/stage_progress.h"

#include "common/sound_manager.h"
#include "levels/blink_animation.h"
#include "levels/coming_tool.h"
#include "levels/tool_hints.h"

namespace velmora {

void EnableCollider(GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* box = object->GetComponent<BoxCollider2D>()) box->SetEnabled(enabled);
}

void HeraldTool(GameObject* next) {
    if (!next || BlinkAnimation::On(next) == nullptr) return;
    auto* coming = next->GetComponent<ComingTool>();
    if (!coming) coming = next->AddComponent<ComingTool>();
    coming->SetEnabled(true);
}

void OfferTool(GameObject* next) {
    if (!next) return;
    // The gentle breath ends first, so the pulse starts from the tool's own size.
    if (auto* coming = next->GetComponent<ComingTool>()) coming->SetEnabled(false);
    // The pulse to enable is found on the argument, so no pulse needs to have started before.
    if (BlinkAnimation* pulse = BlinkAnimation::On(next)) pulse->SetEnabled(true);
    EnableCollider(next);
    if (ToolHints* hints = ToolHints::Of(next->GetEngine())) hints->Offered(next);
}

// Shown once: a stage that reports the level's end again changes nothing.
void ShowNextButton(GameObject* next) {
    if (!next) return;
    auto* button = next->GetComponent<Button>();
    if (next->ActiveInHierarchy() && (!button || button->interactable)) return;
    next->SetActive(true);
    if (!button) return;  // the smelly-foot brush hands a tool over the same way
    button->interactable = true;
    if (BlinkAnimation* pulse = BlinkAnimation::On(next)) pulse->SetEnabled(true);
    if (SoundManager* sound = SoundManager::instance.Get())
        sound->PlayOneShotSound(SoundManager::READY_EFFECT);
}

void HideBarFrame(Image* bar) {
    if (bar && bar->gameObject()->Parent()) bar->gameObject()->Parent()->SetActive(false);
}

}  // namespace velmora
