#pragma once
// Plays one care level as a child would: takes the tool that is offered, drags it onto the feet,
// rubs gently over them until the stage is done, lets go, and waits for the next tool, until the
// level's next-level button can be pressed. Writes one line per stage and one for the level.
#include <iosfwd>
#include <string>

#include "autoplay/finger.h"
#include "platform/core/ref.h"
#include "platform/core/ui.h"

namespace velmora {

class Engine;
class GameObject;

class LevelPlayer {
  public:
    // How long (game seconds) the player waits for a tool, and works with one, before giving up.
    static constexpr double PATIENCE_SECONDS = 30;

    LevelPlayer(Engine& engine, FrameDriver& driver, std::ostream& out);

    enum class Result { Finished, Stuck, NoTools };
    // Plays the running level up to its usable next-level button (not pressed). Stuck comes with
    // a line saying where; NoTools is a level whose care content is not there yet.
    Result Play();
    // The level's next-level button when it can be pressed, else nullptr.
    GameObject* NextButton();

  private:
    // A level without tools: taps what the hints name a few times, then waits for the bar.
    Result PlayByTaps(const std::string& behaviour);
    void SayDone(double start);
    // Presses the level's panel buttons (level_hints.h) so that it offers a tool.
    void PressPanel();
    struct Offer {
        GameObject* tool = nullptr;
        GameObject* next = nullptr;
    };
    // Waits until a tool other than the one just used is offered or the next-level button is
    // usable.
    Offer WaitForOffer(const GameObject* used);
    // Drags the tool's working part over the feet until the tool is done with; false when it
    // never is.
    bool Work(GameObject& tool, GameObject& feet);
    // The stage of the tool held is over: the tool is gone or cannot be held any more, or the bar
    // has grown since the press and another tool (or the next-level button) is offered.
    bool StageOver(GameObject* tool, GameObject* part, float barAtPress);
    void Approach(Vec2 target);
    float BarFill();
    double Now() const;
    void Say(const std::string& line);

    Engine& engine;
    FrameDriver& driver;
    std::ostream& out;
    Finger finger;
    std::string scene;
    Ref<Image> bar;  // kept, so it can still be read once the level's end has hidden it
};

}  // namespace velmora
