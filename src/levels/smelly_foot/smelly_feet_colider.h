#pragma once
// The feet in the smelly-foot level: cream, gel, tissue, spray and powder work on them through
// trigger contacts, each stage fading its layer and handing over to the next tool.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class SmellyFeetColider : public BehaviourOf<SmellyFeetColider> {
  public:
    float cleaningSpeed = 0.01f;
    Ref<GameObject> MassageAnim;
    Ref<GameObject> FirstToolToActivate;
    Ref<GameObject> SecondToolToActivate;
    Ref<GameObject> ThirdToolToActivate;
    Ref<GameObject> FourthToolToActivate;
    Ref<GameObject> CreamOnFeet;
    Ref<GameObject> GelOnFeet;
    Ref<GameObject> SprayOnFeet;
    Ref<GameObject> PowderOnFeet;
    Ref<GameObject> Next;
    Ref<Image> NextLvlImg;
    bool firstTime = true;

    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

  private:
    void Rub(GameObject& tool, Ref<GameObject> layer, float target, Ref<GameObject> next);
    void Wipe(GameObject& tissue);
    void Powder(GameObject& powder);
    Routine WaitForMassage(float timer, Ref<GameObject> tool, float target, Ref<GameObject> next);
    Routine SprayBeforeDeActivate(float timer, Ref<GameObject> spray);
    Routine FillIt(float value, Ref<GameObject> NextToactivate, Ref<GameObject> ToDisable);
    void EndLevel(Image& bar);
};

}  // namespace velmora
