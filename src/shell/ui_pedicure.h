#pragma once
// The plain in-level controls: next, back and quit with its dialog, without pausing, preloading
// or the back key.
#include "platform/core/reflection.h"

namespace velmora {

class UiPedicure : public BehaviourOf<UiPedicure> {
  public:
    Ref<GameObject> Quit;
    // Seconds between next and loading the following scene.
    float Timer = 2;
    Ref<GameObject> EndOfLevelEffect;

    void OnNextPress();
    void OnBackPress();
    void OnQuitPress();
    void OnYesPress();
    void OnNoPress();

  private:
    Routine LoadNextLevel();
};

}  // namespace velmora
