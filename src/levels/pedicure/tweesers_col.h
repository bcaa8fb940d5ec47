#pragma once
// The tweezers, sixth stage of the pedicure: they pluck the ten small marks tagged "Wound",
// with a looping sound while plucking.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class TweesersCol : public BehaviourOf<TweesersCol> {
  public:
    float cleaningSpeed = 0.02f;
    Ref<GameObject> NextTool;
    Ref<Image> NextLvlImg;

    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

  private:
    Routine FillIt(float value);

    int count = 0;
};

}  // namespace velmora
