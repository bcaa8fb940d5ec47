#pragma once
// A care level's start-up: reveals the level's first objects after a delay, and shows the effect
// of a scene entered backwards.
#include <vector>

#include "platform/core/reflection.h"

namespace velmora {

class OnStart : public BehaviourOf<OnStart> {
  public:
    std::vector<Ref<GameObject>> firstToActivate;
    Ref<GameObject> BackEndEffect;
    // Seconds; the foot wash sets its own when it is created.
    float Timer = 1;

    void Awake() override;
    void Start() override;

  private:
    Routine ActiveIt(float timer);
};

}  // namespace velmora
