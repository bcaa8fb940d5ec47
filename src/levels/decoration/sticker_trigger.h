#pragma once
// A sticker from the panel: dropped on a sticker spot it leaves its own picture there and stores
// it.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class StickerTrigger : public BehaviourOf<StickerTrigger> {
  public:
    Ref<GameObject> StickerIcon;
    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    Ref<GameObject> Next;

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
