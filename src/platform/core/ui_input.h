#pragma once
// Pointer handling for the user interface: a press on the front-most raycast target is taken by
// the UI (the world does not see it); a button clicks when the pointer goes down and up over it
// while it is interactable.
#include <functional>
#include <string>

#include "platform/core/input.h"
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

  private:
    Button* ButtonAt(Vec2 screen);
    Engine& engine;
    AlphaSampler alphaAt;
    Ref<Button> pressedButton;
};

}  // namespace velmora
