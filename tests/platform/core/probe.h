#pragma once
// Test fixtures: a behaviour that writes each hook it receives into a shared journal, and a
// tiny world to put it in.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/physics.h"

namespace velmora::testing {

using Journal = std::vector<std::string>;

class Probe : public Behaviour {
  public:
    Probe(std::shared_ptr<Journal> journal, std::string label)
        : journal(std::move(journal)), label(std::move(label)) {}
    std::string TypeName() const override { return "Probe"; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Probe>(*this); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (noteUpdates) Note("Update");
    }
    void OnTriggerEnter(Collider2D& o) override { Note("begins " + o.gameObject()->Name()); }
    void OnTriggerStay(Collider2D& o) override { Note("lasts " + o.gameObject()->Name()); }
    void OnTriggerExit(Collider2D& o) override { Note("ends " + o.gameObject()->Name()); }
    void OnPointerDown() override { Note("down"); }
    void OnPointerDrag() override { Note("drag"); }
    void OnPointerUp() override { Note("up"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { journal->push_back(label + "." + what); }
    bool noteUpdates = false;

  private:
    std::shared_ptr<Journal> journal;
    std::string label;
};

// An engine with a scene list of the given names; each scene is built by the function given.
struct World {
    Engine engine;
    FrameDriver driver{engine};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void Scenes(std::vector<SceneEntry> list) { engine.Scenes().SetSceneList(std::move(list)); }
    // Loads scene 0 and runs the frame that creates and starts it.
    void Boot() {
        engine.Scenes().LoadScene(0);
        driver.Frames(1);
        driver.Frames(1);
    }
    Probe* AddProbe(GameObject* o, const std::string& label) {
        return o->AddComponent<Probe>(journal, label);
    }
    std::vector<std::string> Take() {
        auto out = *journal;
        journal->clear();
        return out;
    }
};

}  // namespace velmora::testing
