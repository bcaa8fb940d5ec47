#pragma once
// The second nail file, third stage of the pedicure: it files the ten overlays tagged
// "NailFile1Nails" to a clean white.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class Turpija1Trigger : public BehaviourOf<Turpija1Trigger> {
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

  private:
    Routine FillIt(float value);

    int count = 0;
};

}  // namespace velmora
