#pragma once
// On a picture of a tool that does not move by itself (the powder box under its puff, the
// dropper's bottle, the outer part of the scissors): a press there picks up the tool's moving
// part, as long as that part is offered (its collider enabled), so that a child can take the
// tool by any part of it they see.
#include "platform/core/reflection.h"

namespace velmora {

class ToolGrip : public BehaviourOf<ToolGrip> {
  public:
    Ref<GameObject> Tool;

    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

  private:
    bool Offered() const;
    void PassOn(void (Behaviour::*hook)());
    bool holding = false;
};

}  // namespace velmora
