#pragma once
// The polish brush, last stage of the pedicure; in the smelly-foot level the same behaviour is
// the dropper that puts drops on the ten nails, the level's first stage.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class NailBrush : public BehaviourOf<NailBrush> {
  public:
    Ref<GameObject> ActivateNext;
    Ref<Image> NextLvlImg;
    Ref<GameObject> OnlyDropsClosed;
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
    bool SmellyScene = false;
    int count = 0;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    void PlaySound();
    // The nail becomes fully opaque in its own colour; value is not used.
    void ChangeAlpha(GameObject* nail, float value);
    // In the smelly-foot level each nail takes drops once.
    void SceneNameCheck(GameObject* GO);
    // Completes the stage at exactly ten nails.
    void CheckForEnd(int count);

  private:
    bool InSmellyFoot() const;
    bool PaintingPartTouches(const Collider2D& nail) const;
    bool& DoneFlag(int nail);
    // The smelly-foot hand-over: the cotton bud is offered and the dropper leaves.
    void HandOverToCottonBud();
    Routine FillIt(float value);
};

}  // namespace velmora
