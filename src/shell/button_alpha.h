#pragma once
// For buttons of irregular shape: the image takes a touch only where its picture is solid.
#include "platform/core/reflection.h"

namespace velmora {

class ButtonAlpha : public BehaviourOf<ButtonAlpha> {
  public:
    void Start() override;
};

}  // namespace velmora
