#pragma once
// Animator: plays one clip at a time on its object and its children. A default clip plays when
// the object becomes active; named triggers switch to other clips, optionally followed by a
// "next" clip when the triggered one ends. Clips run on game time unless set to unscaled time.
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/time_state.h"

namespace velmora {

class Behaviour;

// "trigger" switches to clip from whatever plays; when that clip ends (never, if it loops),
// next plays if it is set.
struct AnimatorTrigger {
    std::string trigger;
    std::string clip;
    std::string next;
};

// The most a scene may ask of an animator: a faster clock or a shorter clip would pass through
// clips without end within one frame. The scene check names a value beyond them; at run time
// (values set by code) the speed is clamped.
struct AnimatorLimits {
    static constexpr float MAX_SPEED = 100;
    static constexpr float MIN_CLIP_LENGTH = 0.001f;  // seconds
    static constexpr float MAX_CLIP_LENGTH = 3600;
};

class Animator : public ComponentOf<Animator> {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    std::vector<AnimationClip> clips;
    std::string defaultClip;  // empty: the first clip
    std::vector<AnimatorTrigger> triggers;
    float speed = 1;  // a multiplier of the clock; 0 holds the clip, below 0 counts as 0
    UpdateMode updateMode = UpdateMode::Normal;

    // Takes effect at the animator's next update (this frame's, when set before the late
    // systems run). Stays set until then; an unknown trigger is refused with a warning.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Switches to the clip's start at once; false, with a warning, for an unknown clip.
    bool Play(const std::string& clipName);

    // The clip playing ("" when there is none) and its time in lengths: 0.5 is half way
    // through the first pass, 2.25 a quarter into the third pass of a looping clip.
    std::string CurrentClip() const;
    float NormalizedTime() const;
    const std::vector<std::string>& PendingTriggers() const { return run.pending; }
    const AnimationClip* FindClip(const std::string& clipName) const;

    // Runs the frame: called once a frame by the anim system while the animator is enabled and
    // its object active. After a frame without an update (the object was inactive, or this is
    // the first frame) the animator starts over from its default clip.
    void Advance(const TimeState& time);

    std::string TypeName() const override;

  private:
    // What is playing now. A copy of the animator starts afresh.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
        int clip = -1;
        double time = 0;
        int loops = 0;
        bool passStart = true;  // events at the pass's first instant are still due
        std::string next;
        unsigned generation = 0;  // counts clip switches, so events can see one happen
        long lastFrame = -2;
        bool played = false;  // Play() since the last update: do not start over
        std::vector<std::string> pending;
        std::set<std::string> warned;
    };

    void StartOver();
    void SwitchTo(int clipIndex, std::string next);
    void TakeTrigger();
    void Step(double delta);
    bool FireEvents(const AnimationClip& clip, double from, double to);
    void CallEvent(const AnimationEvent& event);
    Behaviour* FindReceiver(const std::string& method) const;
    void Pose(const AnimationClip& clip, double at);
    void WarnOnce(const std::string& key, const std::string& message);
    int ClipIndex(const std::string& clipName) const;

    Playback run;
};

}  // namespace velmora
