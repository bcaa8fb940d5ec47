#pragma once
// The built-in player's finger: presses, moves and releases through the engine's pointer queue,
// one frame per step, exactly as a child's touch arrives.
#include <string>

#include "platform/core/frame_driver.h"
#include "platform/core/math.h"

namespace velmora {

class Engine;
class GameObject;

// Where a finger touches an object, in screen pixels: the middle of its collider box for a world
// object, else the middle of its rectangle on the screen, else its position.
Vec2 TouchPoint(Engine& engine, const GameObject& object);

class Finger;
// Closes a screen that covers the game (an advertisement, an offer) with its close button, the
// way a child does; false when none is up.
bool CloseCover(Engine& engine, Finger& finger);

class Finger {
  public:
    Finger(Engine& engine, FrameDriver& driver) : engine(engine), driver(driver) {}

    // Each runs one frame.
    void Down(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Up();
    Vec2 Position() const { return position; }
    bool IsDown() const { return down; }

    // Taps a button's middle; an error message (inactive, not usable, covered), empty on success.
    std::string Click(GameObject& buttonObject);

  private:
    Engine& engine;
    FrameDriver& driver;
    Vec2 position;
    bool down = false;
};

}  // namespace velmora
