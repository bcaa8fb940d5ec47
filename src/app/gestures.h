#pragma once
// Pointer gestures of the headless runner, played frame by frame through the engine's input
// queue exactly as a player's finger would arrive: taps, button clicks and drags.
#include <optional>
#include <string>

#include "platform/core/frame_driver.h"
#include "platform/core/math.h"

namespace velmora {

class Engine;
class GameObject;

// Where the pointer goes to touch an object, in screen pixels: the middle of its collider box,
// else of its rectangle on the screen, else its position.
Vec2 ScreenCentre(Engine& engine, const GameObject& object);

class Gestures {
  public:
    // Frames a drag takes to bring its part onto the destination.
    static constexpr int APPROACH_FRAMES = 10;
    // Extra frames allowed for a part that lags behind the pointer.
    static constexpr int SETTLE_FRAMES = 30;
    // How close (pixels) the part must come to the destination's middle.
    static constexpr float REACH_TOLERANCE = 3;

    explicit Gestures(Engine& engine) : engine(engine), driver(engine) {}

    // Each returns an error message, empty on success; each runs the frames it needs.
    std::string Tap(Vec2 point);
    std::string TapObject(GameObject& object);
    std::string Click(GameObject& object);
    // Press on the object, bring part (the object itself when null) onto the destination (an
    // object, or a screen point), keep moving gently over it for hold seconds, release.
    std::string Drag(GameObject& pressed, GameObject* part, GameObject* destination,
                     std::optional<Vec2> point, float holdSeconds);
    void Down(Vec2 point);
    void Move(Vec2 point);
    void Up();

  private:
    Engine& engine;
    FrameDriver driver;
    Vec2 pointer;
};

}  // namespace velmora
