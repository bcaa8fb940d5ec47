#pragma once
// The cotton bud's tip in the smelly-foot level: it wipes the drops off the ten nails. It is
// switched on when the nail drops are done.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class CottonBudScript : public BehaviourOf<CottonBudScript> {
  public:
    float cleanSpeed = 0.02f;
    std::vector<Ref<GameObject>> FeetNailsWhite;
    bool firstNailDone = false;
    bool secondNailDone = false;
    bool thirdNailDone = false;
    bool fourthNailDone = false;
    bool fifthNailDone = false;
    bool firstNailDone1 = false;
    bool secondNailDone1 = false;
    bool thirdNailDone1 = false;
    bool fourthNailDone1 = false;
    bool fifthNailDone1 = false;
    int count = 0;
    Ref<GameObject> ActivateNext;
    Ref<Image> NextLvlImg;

    void OnEnable() override;
    void OnTriggerStay(Collider2D& other) override;

  private:
    bool& DoneFlag(int nail);
    void NailWiped(GameObject& nail, int index);
    Routine FillIt(float value);
};

}  // namespace velmora
