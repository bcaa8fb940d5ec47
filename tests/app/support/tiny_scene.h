#pragma once
// A tiny scene built in code for the runner's tests: a canvas with buttons bound to TestUi's
// handlers, a world tool that follows the pointer while dragged, and feet that count contacts.
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/reflection.h"

namespace velmora::testing {

class TestUi : public BehaviourOf<TestUi> {
  public:
    int presses = 0;
    int picked = -1;
    Ref<GameObject> Menu;
    float speed = 0.25f;
    void Press() { ++presses; }
    void Pick(int index) { picked = index; }
};

// Follows the pointer while it is held on the object, keeping the offset it was picked up at.
class DragFollow : public BehaviourOf<DragFollow> {
  public:
    void OnPointerDown() override;
    void OnPointerDrag() override;
    int moves = 0;

  private:
    Vec2 offset;
};

// Counts the physics steps its object spends in contact with anything.
class ContactCounter : public BehaviourOf<ContactCounter> {
  public:
    int steps = 0;
    int backFrames = 0;
    void OnTriggerStay(Collider2D&) override { ++steps; }
    void Update() override { backFrames += GetEngine().GetInput().GetBackKeyDown() ? 1 : 0; }
};

// Builds the scene "TinyScene" (number 0) into the engine and runs it to its first Update.
void LoadTinyScene(Engine& engine);

// A runner on the engine with its output and errors kept for the test to read.
struct RunnerFixture {
    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner runner;

    explicit RunnerFixture(bool keepGoing = false, RunnerHooks hooks = {});
    // Runs the lines of a script; the exit status.
    int Run(const std::string& script);
    TestUi& Ui();
};

}  // namespace velmora::testing
