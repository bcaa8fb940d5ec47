/*
 * Steps to the neighbouring scene by number, or to the start scene once quitting is confirmed.
 * Next shows its effect and leaves the load to a routine, giving the effect Timer seconds on
 * screen, while back and yes load without a wait.
 */
#include "shell/ui_pedicure.h"

#include "common/const.h"
#include "platform/core/scene_manager.h"
#include "shell/shell_calls.h"

namespace velmora {

VELMORA_BEHAVIOUR(UiPedicure, t) {
    t.Field("Quit", &UiPedicure::Quit);
    t.Field("Timer", &UiPedicure::Timer);
    t.Field("EndOfLevelEffect", &UiPedicure::EndOfLevelEffect);
    t.Method("OnNextPress", &UiPedicure::OnNextPress);
    t.Method("OnBackPress", &UiPedicure::OnBackPress);
    t.Method("OnQuitPress", &UiPedicure::OnQuitPress);
    t.Method("OnYesPress", &UiPedicure::OnYesPress);
    t.Method("OnNoPress", &UiPedicure::OnNoPress);
}

void UiPedicure::OnNextPress() {
    SetActive(EndOfLevelEffect, true);
    StartRoutine(LoadNextLevel());
}

Routine UiPedicure::LoadNextLevel() {
    co_await WaitForSeconds(Timer);
    // Expects the scene to have a successor, as the number is simply raised by one: 7 loads 8.
    Scenes().LoadScene(ActiveSceneNumber(*this) + 1);
}

void UiPedicure::OnBackPress() {
    PlayClick();
    Scenes().LoadScene(ActiveSceneNumber(*this) - 1);
}

void UiPedicure::OnQuitPress() {
    PlayClick();
    SetActive(Quit, true);
}

void UiPedicure::OnNoPress() {
    PlayClick();
    SetActive(Quit, false);
}

void UiPedicure::OnYesPress() {
    PlayClick();
    Scenes().LoadScene(Const::START_SCENE);
}

}  // namespace velmora
