#pragma once
// The fish spa's start-up: the link effect from the finished pedicure stays only when the scene
// is entered straight from it, the nails show the colours painted in the pedicure, and the
// scene's first objects appear after a delay.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FishSpaStartUp : public BehaviourOf<FishSpaStartUp> {
  public:
    std::vector<Ref<GameObject>> Nails;
    std::vector<Color> NailColors;
    Ref<GameObject> firstToActivate;
    std::vector<Ref<GameObject>> ToActivate;
    float Timer = 0;
    Ref<GameObject> EndEffect;

    void Awake() override;
    void Start() override;

  private:
    Routine ActiveIt(float timer);
};

}  // namespace velmora
