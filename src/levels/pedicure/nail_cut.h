#pragma once
// The scissors, first stage of the pedicure: each of the ten long nail tips is cut by its own
// cutting animation, during which the scissors hide.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class NailCut : public BehaviourOf<NailCut> {
  public:
    int count = 0;
    Ref<GameObject> NailAnimator;
    Ref<GameObject> ActivateNext;
    Ref<Image> NextLvlImg;

    void Start() override;
    void OnTriggerEnter(Collider2D& other) override;
    // Out of reach until the cutting animation brings the scissors back.
    void DisableScissors();

  private:
    bool Hidden() const;
    Routine WaitForAnimToEnd(float timer);
};

}  // namespace velmora
