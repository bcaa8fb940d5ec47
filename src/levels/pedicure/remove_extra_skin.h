#pragma once
// The skin remover, fifth stage of the pedicure: a touch takes off each of the ten cuticle bits
// named "ExtraSkin" and shows what lies under it.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class RemoveExtraSkin : public BehaviourOf<RemoveExtraSkin> {
  public:
    Ref<GameObject> NextTool;
    Ref<Image> NextLvlImg;

    void OnTriggerEnter(Collider2D& other) override;

  private:
    Routine FillIt(float value);

    int count = 0;
};

}  // namespace velmora
