#pragma once
// A care level coming in during its start-up wait, so the child sees it arrive instead of an
// empty, still room: the tools slide in from the nearer side of
// the screen one after another, the tool offered first arriving last. What slides in are
// pictures of the tools; the tools themselves appear in their places when the wait is over, as
// the level's rules say, and only then take a press.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace velmora {

class ToolArrival {
  public:
    // Makes the pictures of the tools of the level's first world objects (their active children),
    // off the screen; objects of the user interface are left alone.
    ToolArrival(Engine& engine, const std::vector<Ref<GameObject>>& firstObjects,
                float waitSeconds);
    // The routines that move each tool's picture in; the owner starts them all.
    std::vector<Routine> Moves();
    // At the end of the wait: the pictures go (the real tools take their places).
    void Finish();
    // The tools the child may take at once when the wait is over.
    const std::vector<Ref<GameObject>>& FirstTools() const { return offeredFirst; }

  private:
    struct Arriving {
        Ref<GameObject> picture;
        Vec3 home;
        float startsAt;
    };
    GameObject* PictureOf(GameObject& tool);
    Engine& engine;
    std::vector<Arriving> tools;
    std::vector<Ref<GameObject>> offeredFirst;
    float wait;
};

}  // namespace velmora
