#pragma once
// On the massaging hands: their animation calls these at set moments, so the music steps back
// while the hands play their massage sound and comes back afterwards.
#include "platform/core/reflection.h"

namespace velmora {

class PlayMassageAnimSound : public BehaviourOf<PlayMassageAnimSound> {
  public:
    void PlaySound();
    void ContiniueMusic();
};

}  // namespace velmora
