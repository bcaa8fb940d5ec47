#pragma once
// The feet in the massage level: two creams and two oils each leave a layer that the massaging
// hands work in, and the towel wipes the last oil off and ends the level.
#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class MassageFeet : public BehaviourOf<MassageFeet> {
  public:
    Ref<GameObject> FirstToActivate;
    Ref<GameObject> SecondToActivate;
    Ref<GameObject> ThirdToActivate;
    Ref<GameObject> FourthToActivate;
    Ref<GameObject> HandsMassage;
    Ref<GameObject> FeetOil;
    Ref<GameObject> FeetOil1;
    Ref<GameObject> FeetCream;
    Ref<GameObject> FeetCream1;
    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    Ref<GameObject> Next;
    float cleaningSpeed = 0.01f;

    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

  private:
    void LayerStage(GameObject& tool, int effect, GameObject* layer, float amount,
                    GameObject* next);
    void Wipe(GameObject& towel);
    Image* Bar() const;
    void CompleteLevel();
    Routine DisableAnimAfter(float amount, Ref<GameObject> NextToActivate,
                             Ref<GameObject> ToDisable);
    Routine FillIt(float fillAmount);
};

}  // namespace velmora
