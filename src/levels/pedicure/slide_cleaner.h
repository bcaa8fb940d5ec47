#pragma once
// The slide cleaner, fourth stage of the pedicure: it wipes away the ten loose skin flakes
// named "ExtraSkin1".
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class SlideCleaner : public BehaviourOf<SlideCleaner> {
  public:
    Ref<GameObject> NextTool;
    Ref<Image> NextLvlImg;

    void OnTriggerStay(Collider2D& other) override;

  private:
    Routine FillIt(float value);

    int count = 0;
};

}  // namespace velmora
