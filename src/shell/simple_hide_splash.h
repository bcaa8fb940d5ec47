#pragma once
// The splash: the picture, then the overlay fading in with a loading sign, then the start
// button, which offers the entrance advertisement and opens the start menu.
#include "platform/core/reflection.h"

namespace velmora {

class SimpleHideSplash : public BehaviourOf<SimpleHideSplash> {
  public:
    Ref<Image> overlay;
    Ref<GameObject> loading;
    Ref<GameObject> startButton;

    void Start() override;
    void OnStartButtonClicked();

  private:
    Routine HideSplash();
};

}  // namespace velmora
