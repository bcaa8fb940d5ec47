#pragma once
// The feet in the foot wash: soap, sponge, shower and gel work on them through trigger contacts,
// fading the dirt and foam layers and handing each stage over to the next tool.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class FeetColider : public BehaviourOf<FeetColider> {
  public:
    Ref<Image> NextLevelImg;
    float cleaningSpeed = 0.01f;
    Ref<GameObject> DustFoot;
    Ref<GameObject> SoapOnFoot;
    Ref<GameObject> GelOnFoot;
    Ref<GameObject> MassageAnim;
    std::vector<Ref<GameObject>> WaterBubbles;
    Ref<GameObject> FirstToActivate;
    Ref<GameObject> SecondToActivate;
    Ref<GameObject> ThirdToActivate;
    Ref<GameObject> ActivateNext;
    Ref<GameObject> ShowerPos;
    Ref<GameObject> ShowerEffect;
    Ref<GameObject> soapBubble;
    Template soapFoam;
    Template spongeBubbles;
    bool spawnBubble = true;

    void Start() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

  private:
    void Soap(GameObject& soap);
    void Sponge(GameObject& sponge);
    void Rinse(GameObject& shower);
    void Gel(GameObject& gel);
    Routine SpawnBubble(Ref<GameObject> tool, Template bubble);
    Routine WiatForAnim(float timer);
    Routine FillIt(float value);
    Routine FillIt1(float value, Ref<GameObject> next);

    Vec3 ShowerVect;
};

}  // namespace velmora
