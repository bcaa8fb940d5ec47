#pragma once
// The routine and delayed-call scheduler behind Behaviour::StartRoutine and Invoke.
// Internal to the engine; behaviours use the Behaviour methods.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time_state.h"

namespace velmora {

class Behaviour;

class Scheduler {
  public:
    explicit Scheduler(const TimeState& time) : time(time) {}
    ~Scheduler();

    // Takes the routine over and runs it at once up to its first wait.
    RoutineId Start(Behaviour* owner, Routine routine);
    // Take effect at once: the routine never resumes; an id already over is ignored.
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    // Resumes the routines whose wait of this kind is over (the frame's routine phase:
    // next-frame and seconds waits; the end-of-frame phase: end-of-frame waits, and end-of-game-
    // frame waits when game time moved in this frame).
    void ResumeTimed();
    void ResumeEndOfFrame();
    // Routines started and not yet over or stopped.
    size_t RunningCount() const;

    // Calls fn once delay seconds of game time have passed, in the frame's delayed-call phase.
    void Invoke(Behaviour* owner, float delay, std::function<void()> fn);
    // Takes effect at once: none of the owner's pending calls runs, even later in this phase.
    void CancelInvokes(const Behaviour* owner);
    // The delayed-call phase: every call now due, earliest due first.
    void RunDueInvokes();

  private:
    struct Entry {
        unsigned long long id;
        Behaviour* owner;
        Routine::Handle handle;
        Wait wait;
        long waitFrame = 0;    // frame in which the current wait began
        double waitUntil = 0;  // game or real time at which a seconds wait ends
        bool running = false;
        bool dead = false;
    };
    struct DelayedCall {
        Behaviour* owner;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void Step(Entry& e);
    void Kill(Entry& e);
    bool IsDue(const Entry& e) const;
    bool IsDueAtEndOfFrame(const Entry& e) const;
    void Sweep();

    const TimeState& time;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<DelayedCall>> calls;
    unsigned long long nextId = 1;
};

}  // namespace velmora
