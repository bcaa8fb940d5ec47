#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine FillIt(float value) {
//       while (bar->FillAmount() <= value) {
//           co_await WaitForEndOfFrame{};
//           ...
//       }
//   }
//   StartRoutine(FillIt(0.5f));
//
// Starting a routine runs it at once up to its first wait. A routine resumes only in the frame
// phase its wait names (see engine.h for the frame order) and ends when its body returns or when
// its owner stops it (StopAllRoutines, the object deactivated or destroyed).
//
// A routine may wait on another: `co_await FadeOut(layer);` runs FadeOut at once up to its first
// wait, as starting it would, and goes on the moment FadeOut returns, in the same frame phase.
// The inner routine belongs to the outer one: stopping the outer one stops both.
#include <coroutine>
#include <memory>

namespace velmora {

class AsyncSceneLoad;

enum class WaitKind {
    None,
    EndOfFrame,
    EndOfGameFrame,
    NextFrame,
    Seconds,
    RealSeconds,
    SceneLoad
};

struct Wait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::shared_ptr<AsyncSceneLoad> load;
};

// Resumes at the end of the frame, after rendering; the same frame if started before then.
struct WaitForEndOfFrame {
    Wait wait{WaitKind::EndOfFrame, 0, nullptr};
};
// Resumes at the end of the first frame, this one included, in which game time moved; stands
// still at time scale 0, so a step taken once a frame stops while the game is paused.
struct WaitForEndOfGameFrame {
    Wait wait{WaitKind::EndOfGameFrame, 0, nullptr};
};
// Resumes in the routine phase (after Update) of the next frame.
struct WaitForNextFrame {
    Wait wait{WaitKind::NextFrame, 0, nullptr};
};
// Resumes once this many seconds of game time have passed; stands still at time scale 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : wait{WaitKind::Seconds, s, nullptr} {}
    Wait wait;
};
// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : wait{WaitKind::RealSeconds, s, nullptr} {}
    Wait wait;
};
// Resumes once a background scene load has switched scenes.
struct WaitForSceneLoad {
    explicit WaitForSceneLoad(std::shared_ptr<AsyncSceneLoad> l)
        : wait{WaitKind::SceneLoad, 0, std::move(l)} {}
    Wait wait;
};

class Routine {
    struct Nested;
    struct ReturnToOuter;

  public:
    struct promise_type {
        Wait pending;
        // While this routine waits on another, the inner one; while it is waited on, the outer.
        std::coroutine_handle<promise_type> inner, outer;
        // True while a co_await runs it up to its first wait.
        bool starting = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToOuter final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();

        template <class W>
        auto await_transform(W w) {
            pending = w.wait;
            return std::suspend_always{};
        }
        Nested await_transform(Routine routine);
    };
    using Handle = std::coroutine_handle<promise_type>;

    // The routine that a resume runs: this one, or the innermost routine it waits on.
    static Handle Innermost(Handle h) {
        while (h.promise().inner) h = h.promise().inner;
        return h;
    }

    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    // Hands the coroutine frame to the scheduler, which destroys it.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// co_await on a routine: the outer one suspends and the inner one runs at once; the awaiter
// holds the inner routine, so the outer's frame frees it. The hand-overs resume by plain calls,
// not by returning the next routine to run: that form needs tail calls, which the browser build's
// WebAssembly does not have. Nesting is a few routines deep, so the stack stays small.
struct Routine::Nested {
    Routine routine;
    bool await_ready() const noexcept { return !routine.handle; }
    bool await_suspend(Handle outer) noexcept {
        Handle inner = routine.handle;
        inner.promise().outer = outer;
        outer.promise().inner = inner;
        inner.promise().starting = true;
        inner.resume();
        inner.promise().starting = false;
        if (!inner.done()) return true;
        // It ended without waiting: the outer one goes straight on.
        outer.promise().inner = nullptr;
        return false;
    }
    void await_resume() const noexcept {}
};

// At its end an inner routine hands on to the outer one (unless it ended while starting, which
// Nested sees); an outermost routine stops there. Resuming the outer one may free this routine's
// frame, so nothing here is touched after it.
struct Routine::ReturnToOuter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle self) noexcept {
        Handle outer = self.promise().outer;
        if (!outer || self.promise().starting) return;
        outer.promise().inner = nullptr;
        outer.resume();
    }
    void await_resume() const noexcept {}
};

inline Routine::ReturnToOuter Routine::promise_type::final_suspend() noexcept { return {}; }
inline Routine::Nested Routine::promise_type::await_transform(Routine routine) {
    return Nested{std::move(routine)};
}

// Names a started routine so that it can be stopped alone.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace velmora
