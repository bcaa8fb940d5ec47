#pragma once
// The tool that will be offered next, while the stage before it finishes (a massage, a fade, a
// rest): it breathes gently, a little bigger and back, so the child sees it is coming. Its hint
// pulse takes over when it is offered. Added to the tool by the game (HeraldTool), not by scenes.
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace velmora {

class ComingTool : public BehaviourOf<ComingTool> {
  public:
    void OnEnable() override;
    // Back to its own size; the behaviour stays enabled and idle.
    void OnDisable() override;

  private:
    Routine Breathe();
    Vec3 rest{1, 1, 1};
    bool breathing = false;  // rest holds the tool's own size
};

}  // namespace velmora
