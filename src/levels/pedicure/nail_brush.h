#pragma once
// The polish brush, last stage of the pedicure: its bristles paint each of the ten nails once;
// at the tenth the level's bar runs to its end and the next-level button becomes usable.
#include "levels/ten_nails.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class NailBrush : public BehaviourOf<NailBrush> {
  public:
    Ref<GameObject> ActivateNext;
    Ref<Image> NextLvlImg;
    TenNails nails;

    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    // Completes the stage at exactly ten nails.
    void CheckForEnd(int count);

  private:
    bool BristlesTouch(const Collider2D& nail) const;
    Routine FillIt(float value);
};

}  // namespace velmora
