#pragma once
// Objects that remove themselves: DisablorObj after a delay each time it is shown, BubbleScript
// (a bubble that sinks and vanishes on real time, so it keeps moving in a pause).
#include "platform/core/reflection.h"

namespace velmora {

class DisablorObj : public BehaviourOf<DisablorObj> {
  public:
    void OnEnable() override;
    void DisableObject();
    void DeActivateObject();

  private:
    Routine DisableAfterDelay();
};

class BubbleScript : public BehaviourOf<BubbleScript> {
  public:
    float timer = 0;
    void Update() override;
};

}  // namespace velmora
