#pragma once
// The drops, first stage of the smelly-foot level: each of the ten nails takes drops once (the
// nail shows and can no longer be touched); at the tenth the bar moves to the stage's target,
// the cotton bud is offered and switched on, and the drops leave. While held, the dropper is
// drawn over its closed bottle, which hides.
#include "levels/ten_nails.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class NailDropper : public BehaviourOf<NailDropper> {
  public:
    Ref<GameObject> ActivateNext;
    Ref<Image> NextLvlImg;
    Ref<GameObject> OnlyDropsClosed;
    TenNails nails;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerStay(Collider2D& other) override;

    // The drop sound, once a nail through the loop gate.
    void PlaySound();
    // Completes the stage at exactly ten nails.
    void CheckForEnd(int count);

  private:
    void HandOverToCottonBud();
    Routine FillIt(float value);
};

}  // namespace velmora
