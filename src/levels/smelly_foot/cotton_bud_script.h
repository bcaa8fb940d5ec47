#pragma once
// The cotton bud's tip in the smelly-foot level: it wipes the drops off the ten nails. It is
// switched on when the nail drops are done.
#include <vector>

#include "levels/ten_nails.h"
#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class CottonBudScript : public BehaviourOf<CottonBudScript> {
  public:
    float cleanSpeed = 0.02f;
    std::vector<Ref<GameObject>> FeetNailsWhite;
    TenNails nails;
    Ref<GameObject> ActivateNext;
    Ref<Image> NextLvlImg;

    void OnEnable() override;
    void OnTriggerStay(Collider2D& other) override;

  private:
    void NailWiped(GameObject& nail, int index);
    Routine FillIt(float value);
};

}  // namespace velmora
