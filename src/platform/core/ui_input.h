#pragma once
// Pointer handling for the user interface: a press on the front-most raycast target is taken by
// the UI (the world does not see it); a button clicks when the pointer goes down and up over it
// while it is interactable.
#include <functional>
#include <string>

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace velmora {

class Button;
class Engine;
class GameObject;

class UiInput {
  public:
    // Alpha (0..1) of a sprite at u, v in 0..1 (v down); set by the renderer for the alpha
    // hit test. Without it, images are hit on their whole rectangle.
    using AlphaSampler = std::function<float(const std::string& sprite, float u, float v)>;

    explicit UiInput(Engine& engine) : engine(engine) {}
    void SetAlphaSampler(AlphaSampler sampler) { alphaAt = std::move(sampler); }
    // The engine's UI pointer hook; returns true when the UI took a press.
    bool Handle(Input::EventKind kind, Vec2 screen);
    // The front-most raycast target under a screen point, or nullptr.
    GameObject* HitTest(Vec2 screen);

    // The smallest a control is pressed on, in screen pixels each way: a button drawn smaller
    // takes a press within that size about its middle, so a finger finds it on a small phone
    // (48 pixels: about 9 mm on a phone's screen at 160 pixels an inch). Takes effect at once.
    void SetMinimumPress(float screenPixels) { minimumPress = screenPixels; }
    float MinimumPress() const { return minimumPress; }
    // Where a press lands on the object's image, in screen pixels (x, y top-left, y down): its
    // rectangle, grown to the minimum for a button.
    Rect PressableRect(const GameObject& object) const;

  private:
    Button* ButtonAt(Vec2 screen);
    Engine& engine;
    AlphaSampler alphaAt;
    float minimumPress = 48;
    Ref<Button> pressedButton;
};

}  // namespace velmora
