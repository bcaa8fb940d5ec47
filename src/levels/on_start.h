#pragma once
// A care level's start-up: reveals the level's first objects after a delay, and shows the effect
// of a scene entered backwards. During the delay the level comes in (level_arrival.h):
// the feet bounce in and the tools slide in, usable once the delay is over.
#include <vector>

#include "platform/core/reflection.h"

namespace velmora {

class OnStart : public BehaviourOf<OnStart> {
  public:
    std::vector<Ref<GameObject>> firstToActivate;
    Ref<GameObject> BackEndEffect;
    // The feet, which bounce in as the level starts (none: they are simply there).
    Ref<GameObject> Feet;
    // Seconds; the foot wash sets its own when it is created.
    float Timer = 1;

    void Awake() override;
    void Start() override;

  private:
    Routine ActiveIt(float timer);
};

}  // namespace velmora
