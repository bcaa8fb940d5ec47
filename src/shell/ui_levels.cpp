/*
 * Runs a level's way out in either direction. Start sets off a background load of the following
 * scene, held back until next is pressed and FinishLevel lets it through. Quit and back each open
 * a dialog that stops game time and, a moment later, the effect sounds; the answer either undoes
 * both or leaves the scene. The flags quitting and backing are shared by the handlers: next, quit,
 * back and gallery do nothing while either is set, so a second press can't start another exit.
 * Update sends the device's back key to the same handlers.
 */
#include "shell/ui_levels.h"

#include "common/const.h"
#include "common/sound_manager.h"
#include "outreach/advertisement_manager.h"
#include "platform/core/engine.h"
#include "shell/shell_calls.h"

namespace velmora {

// Scene data and buttons reach the members by these strings, so a string has to change together
// with whatever is bound to it.
VELMORA_BEHAVIOUR(UiLevels, t) {
    t.Field("Quit", &UiLevels::Quit);
    t.Field("Back", &UiLevels::Back);
    t.Field("BackButton", &UiLevels::BackButton);
    t.Field("Timer", &UiLevels::Timer);
    t.Field("EndOfLevelEffect", &UiLevels::EndOfLevelEffect);
    t.Field("EndOfLevelEffects", &UiLevels::EndOfLevelEffects);
    t.Field("BackEndOfLevelEffect", &UiLevels::BackEndOfLevelEffect);
    t.Field("BackEndOfLevelEffects", &UiLevels::BackEndOfLevelEffects);
    t.Field("Deactivate", &UiLevels::Deactivate);
    t.Field("DeactivateTools", &UiLevels::DeactivateTools);
    t.Field("ButtonCrossPromotion", &UiLevels::ButtonCrossPromotion);
    t.Method("OnNextPress", &UiLevels::OnNextPress);
    t.Method("OnBackPress", &UiLevels::OnBackPress);
    t.Method("OnQuitPress", &UiLevels::OnQuitPress);
    t.Method("OnYesPress", &UiLevels::OnYesPress);
    t.Method("OnNoPress", &UiLevels::OnNoPress);
    t.Method("OnBackYesPress", &UiLevels::OnBackYesPress);
    t.Method("OnBackNoPress", &UiLevels::OnBackNoPress);
    t.Method("OnGalleryClick", &UiLevels::OnGalleryClick);
}

namespace {
constexpr int FIRST_LEVEL_NUMBER = 3;
constexpr float BACK_EFFECT_SECONDS = 6;
constexpr float DIALOG_CLICK_SECONDS = 0.27f;

// The single effect if it is set, otherwise every effect of the list.
void ShowEffects(const Ref<GameObject>& single, const std::vector<Ref<GameObject>>& list) {
    if (single) {
        SetActive(single, true);
        return;
    }
    for (const Ref<GameObject>& effect : list) SetActive(effect, true);
}
}  // namespace

void UiLevels::Start() {
    StartRoutine(StartIt());
    if (AdvertisementManager* ads = Ads(); ads && ButtonCrossPromotion)
        ads->SetCrossPromoButton(ButtonCrossPromotion.Get());
    if (SoundManager* sound = SoundManager::instance.Get()) sound->canPlaySound = true;
}

Routine UiLevels::StartIt() {
    co_await WaitForSeconds(Timer);
    // The scene after the last has no number: with 12 scenes, scene 11 gives 12 here and nothing
    // is preloaded.
    int next = ActiveSceneNumber(*this) + 1;
    if (next >= Scenes().SceneCount()) co_return;
    asy = Scenes().LoadSceneAsync(next);
    if (!asy) co_return;
    // Without this the following scene would take over as soon as it had loaded, in the middle of
    // play.
    asy->SetAllowSceneActivation(false);
    co_await WaitForSceneLoad(asy);
}

// A dialog lets go of the tool in the child's hand (it goes back to its place and its sound
// ends), so nothing moves or sounds under the dim; it is picked up afresh after.
void UiLevels::SetPaused(bool paused) {
    if (paused) GetEngine().ReleasePointer();
    // The preload's wait in StartIt runs on game time too, so a dialog opened early puts the
    // preload off by as long as it stays open.
    GetEngine().SetTimeScale(paused ? 0 : 1);
}

void UiLevels::OnNextPress() {
    if (quitting || backing) return;
    // The pedicure overwrites this with 0 below; every other scene leaves it at 1. The back effect
    // key cleared here is the one OnBackYesPress sets when leaving the fish spa.
    Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 1);
    std::string scene = ActiveSceneName(*this);
    if (scene == Const::SMELLY_FOOT) {
        Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 0);
    } else if (scene == Const::PEDICURE) {
        Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 0);
        Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 0);
    }
    quitting = true;
    for (const Ref<GameObject>& object : Deactivate) SetActive(object, false);
    ShowEffects(EndOfLevelEffect, EndOfLevelEffects);
    StartRoutine(FinishLevel());
}

// Next pressed before the preload began (or in the last scene): the following scene, if there
// is one, is loaded the ordinary way instead.
Routine UiLevels::FinishLevel() {
    co_await WaitForSeconds(Timer);
    // Both routines wait for Timer and this one starts later: with 2 seconds, a press at second 1
    // wakes here at 3, after StartIt began the preload at 2.
    if (asy) {
        asy->SetAllowSceneActivation(true);
        co_return;
    }
    int next = ActiveSceneNumber(*this) + 1;
    if (next < Scenes().SceneCount()) Scenes().LoadScene(next);
}

void UiLevels::OnQuitPress() {
    if (quitting || backing) return;
    StartRoutine(PauseSound());
    SetActive(Quit, true);
    SetPaused(true);
}

void UiLevels::OnYesPress() {
    quitting = true;
    StopEffects();
    // The time scale belongs to the engine and not to this scene, so it is put back to 1 before
    // leaving.
    SetPaused(false);
    PlayClick();
    Scenes().LoadScene(Const::START_SCENE);
}

void UiLevels::OnNoPress() {
    quitting = false;
    SetPaused(false);
    StartRoutine(UnPauseSound());
    SetActive(Quit, false);
}

void UiLevels::OnBackPress() {
    if (quitting || backing) return;
    StartRoutine(PauseSound());
    // Set as soon as the dialog opens, which locks out next, quit and gallery until OnBackNoPress
    // clears it. Update doesn't test this flag, so the back key can still close the dialog.
    backing = true;
    SetActive(Back, true);
    SetPaused(true);
}

void UiLevels::OnBackNoPress() {
    backing = false;
    SetPaused(false);
    StartRoutine(UnPauseSound());
    SetActive(Back, false);
}

void UiLevels::OnBackYesPress() {
    std::string scene = ActiveSceneName(*this);
    if (scene == Const::FISH_SPA) Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 1);
    StartMusicFadeOut(*this);
    backing = true;
    // In the foot wash the dialog stays up until the scene changes.
    if (scene != Const::FOOT_WASH) SetActive(Back, false);
    for (const Ref<GameObject>& tool : DeactivateTools) SetActive(tool, false);
    StopEffects();
    // Game time has to run again before WaitBeforeBack starts, or its six seconds would not pass.
    SetPaused(false);
    ShowEffects(BackEndOfLevelEffect, BackEndOfLevelEffects);
    PlayClick();
    StartRoutine(WaitBeforeBack());
}

Routine UiLevels::WaitBeforeBack() {
    int number = ActiveSceneNumber(*this);
    // Scene 3 goes to the level choice at once, without the wait; scene 5, say, waits six seconds
    // and then loads scene 4.
    if (number == FIRST_LEVEL_NUMBER) {
        Scenes().LoadScene(Const::CHOOSE_LVL);
        co_return;
    }
    co_await WaitForSeconds(BACK_EFFECT_SECONDS);
    Scenes().LoadScene(number - 1);
}

void UiLevels::OnGalleryClick() {
    if (quitting || backing) return;
    Scenes().LoadScene(Const::GALERY_SCENE);
}

// The click sounds before the effect player pauses; the wait is in real time because the
// dialog has stopped game time.
Routine UiLevels::PauseSound() {
    PlayClick();
    co_await WaitForSecondsRealtime(DIALOG_CLICK_SECONDS);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PauseSound();
}

Routine UiLevels::UnPauseSound() {
    PlayClick();
    // The same wait as in PauseSound keeps the two in order: a dialog opened at 0 and closed at
    // 0.1 seconds pauses at 0.27 and unpauses at 0.37.
    co_await WaitForSecondsRealtime(DIALOG_CLICK_SECONDS);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->UnPauseSound();
}

void UiLevels::Update() {
    if (!GetEngine().GetInput().GetBackKeyDown() || !ActiveInHierarchy(BackButton) || quitting)
        return;
    // An open dialog takes the key as its "no"; with neither open the key acts as the back button.
    if (ActiveInHierarchy(Quit))
        OnNoPress();
    else if (ActiveInHierarchy(Back))
        OnBackNoPress();
    else
        OnBackPress();
}

}  // namespace velmora
