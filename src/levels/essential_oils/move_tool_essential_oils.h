#pragma once
// Dragging the two oil bottles: a bottle follows the pointer while held and opens, its sound
// pauses while it stands still, and it closes and goes back where it was picked up on release.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class MoveToolEssentialOils : public BehaviourOf<MoveToolEssentialOils> {
  public:
    std::vector<Sprite> EssentialOil;
    std::vector<Sprite> EssentialOil1;
    Ref<GameObject> essentialOil;
    Ref<GameObject> essentialOil1;
    Vec3 LocalPos;
    float timer = 0;
    Vec3 FirstPos;

    void Update() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;
    void CheckPos(Vec3 firstPos, Vec3 secondPos);
    // For animation events: starts looping effect i through the loop gate.
    void PlaySound(int i);

  private:
    void StopHintPulse();
    bool IsFirstOil() const;
    static void ShowBottle(GameObject* bottle, const std::vector<Sprite>& pictures, size_t index);
};

}  // namespace velmora
