#pragma once
// Put on a button that leaves the game (a store page, a web page, the share sheet, an offer):
// its clicks ask the scene's grown-up's gate first and act only on the right answer. The
// button's own bindings and listeners stay as they are; the gate runs exactly them.
#include "platform/core/reflection.h"

namespace velmora {

class BehindParentalGate : public BehaviourOf<BehindParentalGate> {
  public:
    void Awake() override;
};

}  // namespace velmora
