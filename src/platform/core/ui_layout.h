#pragma once
// Where user-interface objects sit: their rectangle on the canvas and on the screen.
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"

namespace velmora {

class Canvas;

// The canvas the object is drawn on, or nullptr for a world object.
const GameObject* CanvasOf(const GameObject& object);
// The object's rectangle in reference pixels (x, y: lower-left, origin at the canvas centre),
// with its own and its parents' anchors and stretch applied for the camera's view.
Rect CanvasRect(const Camera& camera, const GameObject& object);
// The rectangle in screen pixels (x, y: top-left, y down), for UI and world objects alike;
// empty when the object has no size (no RectTransform, sprite or collider).
Rect ScreenRect(const Camera& camera, const GameObject& object);
// Where a finger presses the object, in screen pixels: the middle of its collider for a world
// object, else the middle of its screen rectangle, else its position.
Vec2 ScreenCentre(const Camera& camera, const GameObject& object);

}  // namespace velmora
