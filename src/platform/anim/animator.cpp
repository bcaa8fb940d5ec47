#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace velmora {
namespace {

// A frame far longer than a short looping clip would otherwise run thousands of passes.
constexpr int MAX_PASSES_PER_FRAME = 64;

}  // namespace

// Pending names form a queue without duplicates, and Advance takes one an update, so two triggers
// set together act on successive updates.
void Animator::SetTrigger(const std::string& name) {
    auto known = std::find_if(triggers.begin(), triggers.end(),
                              [&](const AnimatorTrigger& t) { return t.trigger == name; });
    if (known == triggers.end()) {
        WarnOnce("trigger " + name, "no trigger \"" + name + "\"");
        return;
    }
    if (std::find(run.pending.begin(), run.pending.end(), name) == run.pending.end())
        run.pending.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(run.pending, name); }

bool Animator::Play(const std::string& clipName) {
    int index = ClipIndex(clipName);
    if (index < 0) {
        WarnOnce("clip " + clipName, "no clip \"" + clipName + "\"");
        return false;
    }
    SwitchTo(index, "");
    // Without this, an Advance after a missed frame would start over and replace the chosen clip
    // with the default one.
    run.played = true;
    return true;
}

std::string Animator::CurrentClip() const {
    return run.clip < 0 ? std::string() : clips[run.clip].name;
}

float Animator::NormalizedTime() const {
    if (run.clip < 0) return 0;
    float length = clips[run.clip].length;
    // Two loops done and 0.5 s into a 2 s clip give 2 + 0.25 = 2.25.
    return length > 0 ? static_cast<float>(run.loops + run.time / length) : 1.0f;
}

const AnimationClip* Animator::FindClip(const std::string& clipName) const {
    int index = ClipIndex(clipName);
    return index < 0 ? nullptr : &clips[index];
}

void Animator::Advance(const TimeState& time) {
    if (time.frameCount != run.lastFrame + 1 && !run.played) StartOver();
    run.played = false;
    run.lastFrame = time.frameCount;
    TakeTrigger();
    float clock = updateMode == UpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    Step(static_cast<double>(clock) * std::clamp(speed, 0.0f, AnimatorLimits::MAX_SPEED));
}

void Animator::StartOver() {
    int index = defaultClip.empty() ? (clips.empty() ? -1 : 0) : ClipIndex(defaultClip);
    if (index < 0 && !defaultClip.empty())
        WarnOnce("default", "no default clip \"" + defaultClip + "\"");
    SwitchTo(index, "");
}

void Animator::SwitchTo(int clipIndex, std::string next) {
    run.clip = clipIndex;
    run.time = 0;
    run.loops = 0;
    run.passStart = true;
    run.next = std::move(next);
    // Raised even when the same clip is restarted, which a comparison of clip indices would miss.
    run.generation++;
}

void Animator::TakeTrigger() {
    if (run.pending.empty()) return;
    std::string name = run.pending.front();
    // Removed before the clip is looked up, so a trigger whose clip is missing is used up and not
    // tried again each frame.
    run.pending.erase(run.pending.begin());
    for (const AnimatorTrigger& t : triggers) {
        if (t.trigger != name) continue;
        int index = ClipIndex(t.clip);
        if (index < 0) return WarnOnce("clip " + t.clip, "no clip \"" + t.clip + "\"");
        return SwitchTo(index, t.next);
    }
}

// Moves the clock on by delta seconds: fires the events passed on the way, loops or ends the
// clip (posing its end, then playing the next clip if one follows), and poses where it stops.
// An event that switches the clip stops the step there: the new clip starts from its start.
void Animator::Step(double delta) {
    double to = run.time + delta;
    for (int pass = 0; run.clip >= 0; ++pass) {
        const AnimationClip& clip = clips[run.clip];
        double end = clip.length;
        if (to < end) {
            if (FireEvents(clip, run.time, to)) run.time = to;
            break;
        }
        if (!FireEvents(clip, run.time, end)) break;
        if (clip.loop && end > 0) {
            to = pass < MAX_PASSES_PER_FRAME ? to - end : std::fmod(to, end);
            run.time = 0;
            run.loops++;
            run.passStart = true;
            continue;
        }
        run.time = end;
        if (run.next.empty()) break;
        Pose(clip, end);
        int follower = ClipIndex(run.next);
        if (follower < 0) {
            WarnOnce("clip " + run.next, "no clip \"" + run.next + "\"");
            run.next.clear();
            break;
        }
        SwitchTo(follower, "");
        // Clips that follow each other round without end stop here for this frame.
        to = pass < MAX_PASSES_PER_FRAME ? std::max(0.0, to - end) : 0.0;
    }
    if (run.clip >= 0 && gameObject()->ActiveInHierarchy()) Pose(clips[run.clip], run.time);
}

// Calls the events in from..to (from itself only at the start of a pass). False when an event
// switched the clip or took the animator's object out of play; the rest are then not called.
bool Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    bool fromIncluded = run.passStart;
    // Cleared before any event runs, because an event that switches the clip sets it again for the
    // new clip.
    run.passStart = false;
    unsigned generation = run.generation;
    for (const AnimationEvent& event : clip.events) {
        // In mid-pass, from is left out because the step before included it: steps 0 to 0.5 and
        // 0.5 to 1 call an event at 0.5 once.
        bool due = (fromIncluded ? event.time >= from : event.time > from) && event.time <= to;
        if (!due) continue;
        CallEvent(event);
        if (run.generation != generation || !gameObject()->ActiveInHierarchy()) return false;
    }
    return true;
}

void Animator::CallEvent(const AnimationEvent& event) {
    Behaviour* receiver = FindReceiver(event.method);
    if (!receiver) {
        WarnOnce("event " + event.method,
                 "no behaviour of " + gameObject()->Path() + " has a method " + event.method);
        return;
    }
    auto keep = receiver->shared_from_this();  // the call may remove components
    std::string error = Reflection::Invoke(*receiver, event.method, event.arg);
    if (!error.empty()) WarnOnce("event " + event.method, gameObject()->Path() + ": " + error);
}

// Only the first behaviour that has the method is called, in component order; those without type
// information are passed over.
Behaviour* Animator::FindReceiver(const std::string& method) const {
    for (auto& component : gameObject()->Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!behaviour) continue;
        const TypeInfo* type = Reflection::Of(*behaviour);
        if (type && type->FindMethod(method)) return behaviour;
    }
    return nullptr;
}

// Tracks are applied in list order, so where two write the same channel the later one wins.
void Animator::Pose(const AnimationClip& clip, double at) {
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (!ApplyTrack(*gameObject(), track, static_cast<float>(at)))
            WarnOnce("track " + clip.name + std::to_string(i),
                     "clip " + clip.name + ": nothing to animate at \"" + track.target + "\"");
    }
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
    if (run.warned.insert(key).second) Log::Warning("anim", message);
}

// The first clip of a name wins; -1 means there is none, which SwitchTo takes as nothing playing.
int Animator::ClipIndex(const std::string& clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

}  // namespace velmora
