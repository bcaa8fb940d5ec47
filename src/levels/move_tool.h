#pragma once
// A tool the player drags over the feet: it follows the pointer while held, keeps its looping
// sound and water effect running only while it moves, and goes back where it was picked up.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class MoveTool : public BehaviourOf<MoveTool> {
  public:
    Ref<GameObject> ShowerEffect;
    std::vector<Sprite> PowderOpenClose;
    Vec3 LocalPos;
    float timer = 0;
    Vec3 FirstPos;
    bool sprayer = false;

    void Update() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;
    void PlaySound(int i);
    void CheckPos(Vec3 firstPos, Vec3 secondPos);

  private:
    void StopHintPulse();
    void SetParentSprite(size_t index);
    void SetEffectLooping(bool looping);
};

// Shows another sprite while its tool is held.
class SpriteChanger : public BehaviourOf<SpriteChanger> {
  public:
    std::vector<Sprite> defaultOther;
    void OnPointerDown() override;
    void OnPointerUp() override;

  private:
    void Show(size_t index);
};

}  // namespace velmora
