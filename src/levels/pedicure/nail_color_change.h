#pragma once
// On each nail overlay: takes the chosen polish colour when the brush's tip ("Nail") touches it,
// and remembers it under "NailColor" + the overlay's name for the fish spa and the preview.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class NailColorChange : public BehaviourOf<NailColorChange> {
  public:
    // The polish colour for each colour index.
    std::vector<Color> NailColors;

    void OnTriggerEnter(Collider2D& other) override;

  private:
    Vec3 ColorVec;
    Vec3 NailVec;
};

}  // namespace velmora
