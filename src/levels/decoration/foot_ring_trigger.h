#pragma once
// A toe ring from the panel: dropped on a ring spot it puts its design there and stores it.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FootRingTrigger : public BehaviourOf<FootRingTrigger> {
  public:
    Ref<GameObject> RingIcon;
    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    Ref<GameObject> Next;
    std::vector<Sprite> Rings;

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
