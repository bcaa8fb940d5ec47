#pragma once
// The nails of a scene after the pedicure: each shows the polish colour stored for it when it was
// painted ("NailColor" + the nail's name, an index into the scene's palette).
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/preference_store.h"
#include "platform/core/reflection.h"

namespace velmora {

// Paints each nail that has a stored colour in that colour of the palette. A nail without one
// stays as authored, and so does one whose index the palette lacks (logged under `what`).
void PaintStoredNails(PreferenceStore& prefs, const std::vector<Ref<GameObject>>& nails,
                      const std::vector<Color>& palette, const char* what);

class StoredNailColors : public BehaviourOf<StoredNailColors> {
  public:
    std::vector<Ref<GameObject>> Nails;
    std::vector<Color> NailColors;

    void Start() override;
};

}  // namespace velmora
