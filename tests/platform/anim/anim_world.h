#pragma once
// Test fixtures: a behaviour whose methods animation events call, and a one-scene world with
// the anim systems registered, running at 60 frames per second.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/anim_systems.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/reflection.h"

namespace velmora::testing {

// Notes each call it receives as "Method" or "Method arg", with the frame it came in.
class EventProbe : public BehaviourOf<EventProbe> {
  public:
    struct Call {
        std::string what;
        long frame;
    };
    void Tap() { Note("Tap"); }
    void Count(int n) { Note("Count " + std::to_string(n)); }
    void Level(float v) { Note("Level " + std::to_string(v)); }
    void Say(std::string s) { Note("Say " + s); }
    void Hide() {
        Note("Hide");
        gameObject()->SetActive(false);
    }
    void Jump() {
        Note("Jump");
        gameObject()->GetComponent<Animator>()->Play("Other");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
    std::vector<Call> calls;

  private:
    void Note(const std::string& what) { calls.push_back({what, Time().frameCount}); }
};

// A behaviour that has methods, but none an event in these tests names.
class QuietProbe : public BehaviourOf<QuietProbe> {
  public:
    void Hum() {}
};

struct AnimWorld {
    Engine engine{nullptr, 7};
    FrameDriver driver{engine};
    GameObject* root = nullptr;

    AnimWorld() { RegisterAnimSystems(engine); }
    // Loads a scene built by the function: it is built at the end of the one frame run here, so
    // the anim systems first see it in the next frame. root is the object the function made first.
    void Load(const std::function<void(Scene&)>& build) {
        engine.Scenes().SetSceneList({{"Test", [this, build](Scene& s) {
                                           build(s);
                                           root = s.Roots().empty() ? nullptr : s.Roots()[0].get();
                                           return std::string();
                                       }}});
        engine.Scenes().LoadScene(0);
        driver.Frames(1);
    }
};

// One key at each (time, value) of a single-channel track.
inline AnimationTrack Track(TrackProperty property, std::vector<std::pair<float, float>> keys,
                            int firstChannel = 0, std::string target = "") {
    AnimationTrack track;
    track.property = property;
    track.firstChannel = firstChannel;
    track.channelCount = 1;
    track.target = std::move(target);
    for (auto [t, v] : keys) track.keys.push_back({t, {v, 0, 0, 0}, ""});
    return track;
}

inline AnimationEvent Event(float time, std::string function, MethodArg arg = {}) {
    return {time, std::move(function), std::move(arg)};
}

}  // namespace velmora::testing
