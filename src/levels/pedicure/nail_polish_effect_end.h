#pragma once
// The link effect between the pedicure and the fish spa: it plays downwards or upwards depending
// on the scene it is in and on which way the fish spa was entered.
#include "platform/core/reflection.h"

namespace velmora {

class NailPolishEffectEnd : public BehaviourOf<NailPolishEffectEnd> {
  public:
    void Start() override;
};

}  // namespace velmora
