#pragma once
// The frame around a care level's play: next, back, quit and gallery, the two pausing dialogs,
// the end-of-level effects, the background preload of the following scene and the back key.
#include <memory>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/scene_manager.h"

namespace velmora {

class UiLevels : public BehaviourOf<UiLevels> {
  public:
    Ref<GameObject> Quit;
    Ref<GameObject> Back;
    // The back key acts only while this is active in the hierarchy.
    Ref<GameObject> BackButton;
    // Seconds before the preload starts, and again between next and the switch.
    float Timer = 2;
    Ref<GameObject> EndOfLevelEffect;
    std::vector<Ref<GameObject>> EndOfLevelEffects;
    Ref<GameObject> BackEndOfLevelEffect;
    std::vector<Ref<GameObject>> BackEndOfLevelEffects;
    std::vector<Ref<GameObject>> Deactivate;
    std::vector<Ref<GameObject>> DeactivateTools;
    Ref<Button> ButtonCrossPromotion;

    void Start() override;
    void Update() override;

    void OnNextPress();
    void OnBackPress();
    void OnQuitPress();
    void OnYesPress();
    void OnNoPress();
    void OnBackYesPress();
    void OnBackNoPress();
    void OnGalleryClick();

  private:
    Routine StartIt();
    Routine FinishLevel();
    Routine WaitBeforeBack();
    Routine PauseSound();
    Routine UnPauseSound();
    void SetPaused(bool paused);

    bool backing = false;
    bool quitting = false;
    std::shared_ptr<AsyncSceneLoad> asy;
};

}  // namespace velmora
