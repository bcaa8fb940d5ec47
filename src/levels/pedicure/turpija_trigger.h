#pragma once
// The first nail file, second stage of the pedicure: it files the ten overlays tagged
// "NailFileNails".
#include <string>

#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class TurpijaTrigger : public BehaviourOf<TurpijaTrigger> {
  public:
    Ref<GameObject> NextTool;
    float cleaningSpeed = 0.02f;
    Ref<Image> NextLvlImg;

    void OnTriggerStay(Collider2D& other) override;
    // Starts the progress routine once the tenth nail is filed.
    void CheckCount(int count);
    // The filed look of an overlay.
    void ChangeColor(GameObject* obj);
    // Opens the loop gate and stops the current effect.
    void StophSound();
    // Makes an overlay invisible again (white, alpha 0); content calls it with the overlay's
    // name (an animation event or a button's argument).
    void ZeroColor(GameObject* obj);
    void ZeroColorNamed(std::string overlay);

  private:
    Routine FillIt(float value);

    int count = 0;
};

}  // namespace velmora
