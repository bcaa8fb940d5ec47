#pragma once
// The feet in the essential oils level: two oils, a towel that wipes the second oil off and a
// cream, each leaving its layer on the feet and handing over to the next tool once the
// massaging hands have worked it in.
#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class EssentialOilsTrigger : public BehaviourOf<EssentialOilsTrigger> {
  public:
    Ref<GameObject> Next;
    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    float cleanSpeed = 0.01f;
    Ref<GameObject> FeetOil;
    Ref<GameObject> FeetOil1;
    Ref<GameObject> CreamOnFoot;
    Ref<GameObject> HandMassageAnim;
    Ref<GameObject> FirstToActivate;
    Ref<GameObject> SecondToActivate;
    Ref<GameObject> ThirdToActivate;

    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    // Starts looping effect i through the loop gate.
    void PlaySound(int i);
    // Opens the loop gate and stops the current effect.
    void StopSound();

  private:
    void ApplyLayer(GameObject& tool, int effect, GameObject* layer, float target,
                    GameObject* next);
    void Wipe(GameObject& towel);
    bool IsThirdTool(GameObject* next) const;
    Image* Bar() const;
    Routine FillIt(float value, Ref<GameObject> NextToActivate);
};

}  // namespace velmora
