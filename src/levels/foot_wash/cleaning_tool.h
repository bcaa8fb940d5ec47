#pragma once
// The shower (second pass) and the towel in the foot wash: they fill and dry the water drops.
// The towel dries only what the shower wet, and the level ends when the wet shine over the feet
// is dry: a touch of a drop the shower never reached does nothing, and the towel is rubbed about
// as long as the other tools are.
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
    bool FeetStillWet(const GameObject& dried) const;
    Routine FillIt(float value);
};

}  // namespace velmora
