#pragma once
// On each decoration spot: touching the spot takes its decoration off and out of the record.
#include "platform/core/reflection.h"

namespace velmora {

class DeleteDecorationScript : public BehaviourOf<DeleteDecorationScript> {
  public:
    void OnPointerDown() override;
};

}  // namespace velmora
