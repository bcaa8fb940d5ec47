#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"

namespace velmora {
namespace {
// Sums of frame times are not exact; a wait of 6 s must end on the frame that reaches 6 s.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine", "a routine ended with an exception");
}

Scheduler::~Scheduler() {
    // Freeing a routine may free a held-back scene whose objects stop their routines as they go:
    // they must find an empty scheduler, not the entries being freed.
    auto dying = std::move(entries);
    entries.clear();
    auto dyingCalls = std::move(calls);
    calls.clear();
    for (auto& e : dying) {
        if (e->dead) continue;
        e->dead = true;
        e->handle.destroy();
    }
}

RoutineId Scheduler::Start(Behaviour* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->handle = routine.Release();
    Entry& e = *entry;
    entries.push_back(std::move(entry));
    Step(e);
    return RoutineId{e.id};
}

void Scheduler::Step(Entry& e) {
    e.running = true;
    // A routine waiting on another resumes where the innermost one waits.
    Routine::Handle active = Routine::Innermost(e.handle);
    active.promise().pending = Wait{};
    active.resume();
    e.running = false;
    if (e.dead || e.handle.done()) {
        e.dead = false;  // let Kill destroy the frame now that it is suspended
        Kill(e);
        return;
    }
    e.wait = Routine::Innermost(e.handle).promise().pending;
    e.waitFrame = time.frameCount;
    if (e.wait.kind == WaitKind::Seconds) e.waitUntil = time.time + e.wait.seconds;
    if (e.wait.kind == WaitKind::RealSeconds) e.waitUntil = time.realTime + e.wait.seconds;
}

void Scheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    // A routine that stops itself (say, by deactivating its own object) is destroyed when it
    // next suspends, never while it runs.
    if (e.running) {
        e.dead = true;
        return;
    }
    e.handle.destroy();
}

void Scheduler::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e->id == id.value) Kill(*e);
}

void Scheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries)
        if (e->owner == owner) Kill(*e);
}

bool Scheduler::IsDue(const Entry& e) const {
    if (e.dead || e.running) return false;
    switch (e.wait.kind) {
        case WaitKind::NextFrame:
            return time.frameCount > e.waitFrame;
        case WaitKind::Seconds:
            return time.frameCount > e.waitFrame && time.time + TIME_EPSILON >= e.waitUntil;
        case WaitKind::RealSeconds:
            return time.frameCount > e.waitFrame && time.realTime + TIME_EPSILON >= e.waitUntil;
        case WaitKind::SceneLoad:
            return e.wait.load && e.wait.load->IsDone();
        case WaitKind::EndOfFrame:
        case WaitKind::EndOfGameFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::ResumeTimed() {
    std::vector<Entry*> due;
    for (auto& e : entries)
        if (IsDue(*e)) due.push_back(e.get());
    for (Entry* e : due)
        if (IsDue(*e)) Step(*e);
    Sweep();
}

bool Scheduler::IsDueAtEndOfFrame(const Entry& e) const {
    if (e.dead) return false;
    if (e.wait.kind == WaitKind::EndOfFrame) return true;
    return e.wait.kind == WaitKind::EndOfGameFrame && time.deltaTime > 0;
}

void Scheduler::ResumeEndOfFrame() {
    std::vector<Entry*> due;
    for (auto& e : entries)
        if (IsDueAtEndOfFrame(*e)) due.push_back(e.get());
    for (Entry* e : due)
        if (IsDueAtEndOfFrame(*e)) Step(*e);
    Sweep();
}

void Scheduler::Sweep() {
    // A dead routine's wait may hold the last reference to a held-back scene, whose objects stop
    // their routines as they go: take the dead entries out first, and free them once the list
    // is whole again.
    std::vector<std::unique_ptr<Entry>> gone;
    for (auto& e : entries)
        if (e->dead && !e->running) gone.push_back(std::move(e));
    std::erase(entries, nullptr);
}

size_t Scheduler::RunningCount() const {
    return std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->dead; });
}

void Scheduler::Invoke(Behaviour* owner, float delay, std::function<void()> fn) {
    calls.push_back(
        std::make_unique<DelayedCall>(DelayedCall{owner, time.time + delay, std::move(fn)}));
}

void Scheduler::CancelInvokes(const Behaviour* owner) {
    for (auto& c : calls)
        if (c->owner == owner) c->cancelled = true;
}

void Scheduler::RunDueInvokes() {
    std::vector<DelayedCall*> due;
    for (auto& c : calls)
        if (!c->cancelled && time.time + TIME_EPSILON >= c->due) due.push_back(c.get());
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due < b->due; });
    for (DelayedCall* c : due) {
        if (c->cancelled) continue;
        c->cancelled = true;
        c->fn();
    }
    std::erase_if(calls, [](const auto& c) { return c->cancelled; });
}

}  // namespace velmora
