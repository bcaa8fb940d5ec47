#pragma once
// On a tool: the feet's trigger area is armed only while this tool is held.
#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FootColliderActivate : public BehaviourOf<FootColliderActivate> {
  public:
    Ref<GameObject> Foot;

    void OnPointerDown() override;
    void OnPointerUp() override;
};

}  // namespace velmora
