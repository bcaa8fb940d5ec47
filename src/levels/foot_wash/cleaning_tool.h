#pragma once
// The shower (second pass) and the towel in the foot wash: they fill and dry the water drops.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class CleaningTool : public BehaviourOf<CleaningTool> {
  public:
    float cleanSpeed = 0.02f;
    Ref<Image> NextLvlImg;
    Ref<GameObject> WetFeet;
    Ref<GameObject> SecondToActivate;
    Ref<GameObject> NextToactivate;
    bool firstTimeShower = false;

    void OnTriggerStay(Collider2D& other) override;

  private:
    void FillDrop(GameObject& drop);
    void DryDrop(GameObject& drop);
    Routine FillIt(float value);
};

}  // namespace velmora
