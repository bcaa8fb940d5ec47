#pragma once
// What the built-in player looks for in a scene: buttons by the handler bound to them, the tool
// that is offered, the part of it that does the work, the feet and the progress bar.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace velmora {

class Engine;
class GameObject;
class Image;

// "UiLevels.OnNextPress" for each handler bound to the object's button.
std::vector<std::string> BoundHandlers(const GameObject& object);
// The first object active in the hierarchy whose button is bound to that handler.
GameObject* FindButton(Engine& engine, const std::string& handler);
// Active in the hierarchy, its button enabled and interactable.
bool IsUsable(const GameObject* buttonObject);

// The close button of a screen over the game (an advertisement, an offer) when one is up.
GameObject* FindCloseButton(Engine& engine);

// A draggable tool is offered when its collider is enabled and its hint pulse runs; when no
// pulse runs, the only draggable tool with an enabled collider is taken.
GameObject* OfferedTool(Engine& engine);
// Whether the scene has any draggable tool, shown or not.
bool HasTools(Engine& engine);
bool IsPulsing(const GameObject& tool);
// The child that touches the feet (the shower's spray): the first descendant with an enabled
// collider and no tool of its own; else the tool itself.
GameObject* WorkingPart(GameObject& tool);

// The object carrying a behaviour of that type; with an empty type, the largest enabled trigger
// in the world that is not a tool or part of one.
GameObject* FindFeet(Engine& engine, const std::string& behaviourType);
// The level's progress bar: the first filled image active in the hierarchy.
Image* FindBar(Engine& engine);
// Places on the feet to work over, in world units: the middle of the feet's box, then the
// middles of the smaller enabled colliders lying on them (water drops and the like).
std::vector<Vec2> Spots(Engine& engine, GameObject& feet);
// The middles of the enabled colliders tagged so (the decoration's spots of one kind), nearest to
// `from` first, so that a drag from there crosses as few other spots as it can.
std::vector<Vec2> TaggedSpots(Engine& engine, const std::string& tag, Vec2 from);
// A number that changes whenever something drawn on the feet fades in or out.
float FeetLook(GameObject& feet);

}  // namespace velmora
