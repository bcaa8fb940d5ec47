#pragma once
// One answer button of the grown-up's gate: the number it shows and whether it is the right one.
// The gate fills both each time it asks; the state dump shows them, so that scripts and the
// built-in player can answer as a grown-up would.
#include "platform/core/reflection.h"

namespace velmora {

class ParentalGateAnswer : public BehaviourOf<ParentalGateAnswer> {
  public:
    int number = 0;
    bool correct = false;
    Ref<Text> Label;
};

}  // namespace velmora
