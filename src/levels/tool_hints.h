#pragma once
// What tells a child how to use a tool, in a care level: the first time each tool is offered, a
// hand shows the gesture (from the tool to the feet, twice; then the hint pulse goes on alone);
// a tool pressed before its turn wiggles with a soft "not yet" sound instead of doing nothing.
// One per level scene, made by the level's start-up (OnStart) on an object of its own.
#include <set>

#include "platform/core/reflection.h"

namespace velmora {

class ToolHints : public BehaviourOf<ToolHints> {
  public:
    // The level's hints, made on a new object of the active scene; the gestures end at target.
    static ToolHints* Make(Engine& engine, GameObject* target);
    // The active scene's hints; nullptr when it has none.
    static ToolHints* Of(Engine& engine);

    Ref<GameObject> Target;
    Ref<GameObject> Hand;

    // A tool is offered: shows its gesture, once per tool in the level.
    void Offered(GameObject* tool);
    void Update() override;

  private:
    Routine Gesture(Ref<GameObject> tool);
    Routine Wiggle(Ref<GameObject> tool);
    GameObject* NotYetOfferedToolAt(Vec2 world);
    std::set<const GameObject*> shown;
    Ref<GameObject> wiggling;
    RoutineId gesture{};
};

}  // namespace velmora
