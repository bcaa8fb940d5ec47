#pragma once
// One key of the grown-up's gate: a digit (number 0 to 9) or the tick (number ENTER), and
// whether it is the key a grown-up presses next. The gate keeps correct up to date as the
// answer is typed; the state dump shows both, so that scripts and the built-in player can
// answer as a grown-up would (`repeat 3 click #ParentalGateAnswer.correct=true`).
#include "platform/core/reflection.h"

namespace velmora {

class ParentalGateAnswer : public BehaviourOf<ParentalGateAnswer> {
  public:
    static constexpr int ENTER = 10;
    int number = 0;
    bool correct = false;
    Ref<Text> Label;
};

}  // namespace velmora
