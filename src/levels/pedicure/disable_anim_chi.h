#pragma once
// On the animated cutting object: the cutting animations call these by name at their moments.
#include <vector>

#include "platform/core/reflection.h"

namespace velmora {

class DisableAnimChi : public BehaviourOf<DisableAnimChi> {
  public:
    std::vector<Ref<GameObject>> Nails;
    Ref<GameObject> Scissors;

    void PlayCuttSound();
    // The cut-off piece the animation names falls away.
    void DestoryIt(int count);
    // The scissors come back for the next tip, except after the tenth.
    void ActivateScissors();
};

}  // namespace velmora
