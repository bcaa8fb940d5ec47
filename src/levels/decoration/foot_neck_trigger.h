#pragma once
// A neck chain from the panel: dropped on an ankle spot it puts its design there and stores it.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FootNeckTrigger : public BehaviourOf<FootNeckTrigger> {
  public:
    Ref<GameObject> FootNeckIcon;
    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    Ref<GameObject> Next;
    std::vector<Sprite> Necks;

    void Awake() override;
    void OnPointerDown() override;
    void OnTriggerEnter(Collider2D& other) override;
    void Resetor();
    Routine FillIt(float value);

  private:
    void ShowOnSpot(GameObject& spot, int index);

    Vec3 StartPos;
};

}  // namespace velmora
