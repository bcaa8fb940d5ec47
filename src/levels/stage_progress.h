#pragma once
// What every care level's stages share: offering the next tool and reaching the progress bar.
#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"

namespace velmora {

// Enables the object's own box collider (not its children's).
void EnableCollider(GameObject* object, bool enabled = true);
// The tool hand-over: the next tool starts pulsing (its own pulse or its first child's) and its
// collider is enabled so that it can be picked up and touch the feet; the first time in the
// level, a hand shows the gesture (levels/tool_hints.h).
void OfferTool(GameObject* next);
// The tool that will be offered next breathes gently until it is (levels/coming_tool.h).
void HeraldTool(GameObject* next);
// Shows the level's next-level button and makes it usable, once: it pulses and chimes until
// pressed. Given an object that is no button (a tool handed over this way), it only shows it.
void ShowNextButton(GameObject* next);
// Hides the progress bar's frame (the bar's parent).
void HideBarFrame(Image* bar);

}  // namespace velmora
