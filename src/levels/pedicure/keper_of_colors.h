#pragma once
// The polish bottle: shows the chosen polish colour and moves on to the next one when tapped.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class KeperOfColors : public BehaviourOf<KeperOfColors> {
  public:
    // One bottle picture per colour index.
    std::vector<Sprite> NailColors;

    void Start() override;
    void OnPointerDown() override;

  private:
    void ShowColor(int index);

    // Counts the taps of this visit; it starts at 0, not at the stored colour.
    int number = 0;
};

}  // namespace velmora
