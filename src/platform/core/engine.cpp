/*
 * Drives the game: RunFrame advances the clocks, then runs creation, starts, physics, pointer,
 * updates, routines, rendering and destroys in a fixed order. Behaviours reach their first Update
 * through two queues, pendingCreation and then pendingStart, which hold Refs so that an entry can
 * outlive its behaviour. SwitchTo replaces the active scene and fills the creation queue; it runs
 * only at the start or the end of a frame, so no phase in between sees the scene change. Objects
 * are reached through VisitLive, which passes over inactive ones.
 */
#include "platform/core/engine.h"

#include <chrono>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {

Engine::Engine(std::unique_ptr<PreferenceStore> store, unsigned seed)
    : prefs(store ? std::move(store) : std::make_unique<MemoryPreferenceStore>()),
      random(seed),
      active(std::make_unique<Scene>(*this, "", -1)) {
    // An empty live scene stands in until the first load, so the walks over active need no null
    // check.
    active->live = true;
}

Engine::~Engine() {
    // Objects go while all other members still exist; left to member destruction, the services and
    // uiInput would be gone before them.
    survivors.clear();
    active.reset();
}

namespace {
using FrameClock = std::chrono::steady_clock;
double MsSince(FrameClock::time_point start) {
    return std::chrono::duration<double, std::milli>(FrameClock::now() - start).count();
}
}  // namespace

void Engine::RunFrame(float realDelta) {
    auto frameStart = FrameClock::now();
    long switchesAtStart = sceneSwitches;
    time.frameCount++;
    time.unscaledDeltaTime = realDelta;
    time.realTime += realDelta;
    // At a time scale of 0.5, a real 0.04 s gives 0.02 s of game time; at 0 the game clock stands
    // still while realTime goes on.
    time.deltaTime = realDelta * time.timeScale;
    time.time += time.deltaTime;
    input.BeginFrame();

    if (auto scene = scenes.TakeAllowedBackgroundLoad()) SwitchTo(std::move(scene));
    RunCreationPhase();
    // The notice waits for the creation phase, so listeners find the new scene's active behaviours
    // awake. After a switch at the end of a frame, it comes in the next frame.
    if (justSwitched) {
        justSwitched = false;
        scenes.NotifyLoaded();
    }
    RunStartPhase();
    RunPhysics();
    RunPointer();
    RunUpdate();
    scheduler.ResumeTimed();
    scheduler.RunDueInvokes();
    for (auto& system : lateSystems) system();
    // Image cross-fades (the splash overlay, the advertising overlay) advance on their own clock.
    VisitLive([this](GameObject& o) {
        if (auto* image = o.GetComponent<Image>())
            image->AdvanceFade(time.deltaTime, time.unscaledDeltaTime);
    });
    double renderMs = 0;
    if (renderer) {
        auto renderStart = FrameClock::now();
        renderer();
        renderMs = MsSince(renderStart);
    }
    scheduler.ResumeEndOfFrame();
    RunDestroys();
    if (auto scene = scenes.TakeRequestedLoad()) SwitchTo(std::move(scene));
    if (frameListener) {
        double totalMs = MsSince(frameStart);
        // Without a renderer renderMs stays 0 and the whole frame counts as the other work.
        // Comparing the switch counts catches a switch at either end of the frame.
        frameListener(
            {time.frameCount, totalMs - renderMs, renderMs, sceneSwitches != switchesAtStart});
    }
}

void Engine::SwitchTo(std::unique_ptr<Scene> scene) {
    // Loops over a copy, as destroying a root may change the list. Survivors are kept in their own
    // list and stay.
    for (auto& root : std::vector(active->roots)) DestroyNow(*root);
    scenes.DropHeldBackLoads();
    active = std::move(scene);
    active->live = true;
    ++sceneSwitches;
    for (auto& root : active->roots)
        root->Visit([this](GameObject& o) {
            for (auto& c : o.components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) QueueCreation(b);
        });
    justSwitched = true;
}

void Engine::QueueCreation(Behaviour* behaviour) { pendingCreation.emplace_back(behaviour); }
void Engine::QueueStart(Behaviour* behaviour) { pendingStart.emplace_back(behaviour); }

void Engine::RunCreationPhase() {
    // Indexed, with the size read each turn, because an Awake may queue more behaviours; these are
    // created in the same pass. The clear also drops entries skipped as inactive.
    for (size_t i = 0; i < pendingCreation.size(); ++i) {
        Behaviour* b = pendingCreation[i].Get();
        if (!b || b->awoken || !b->gameObject()->ActiveInHierarchy()) continue;
        b->RunAwake();
        // Asked again after Awake, which may have disabled the behaviour or deactivated its
        // object.
        if (b->Enabled() && b->gameObject()->ActiveInHierarchy()) b->RunEnable();
    }
    pendingCreation.clear();
}

void Engine::RunStartPhase() {
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* b = pendingStart[i].Get();
        if (!b || b->started || !b->IsActiveAndEnabled()) continue;
        // Set before the call, so a second entry for the same behaviour is skipped.
        b->started = true;
        b->Start();
    }
    pendingStart.clear();
}

std::vector<Behaviour*> Engine::LiveBehaviours() {
    std::vector<Behaviour*> out;
    VisitLive([&out](GameObject& o) {
        for (auto& c : o.components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    });
    return out;
}

void Engine::RunUpdate() {
    // The list is made before the first Update, but the flags are read just before each call, so a
    // behaviour disabled by an earlier Update is skipped in this frame.
    for (Behaviour* b : LiveBehaviours())
        if (b->started && b->IsActiveAndEnabled()) b->Update();
}

void Engine::VisitLive(const std::function<void(GameObject&)>& visit) {
    auto walk = [&visit](GameObject& root) {
        root.Visit([&visit](GameObject& o) {
            if (o.ActiveInHierarchy()) visit(o);
        });
    };
    for (auto& root : std::vector(active->roots)) walk(*root);
    for (auto& root : std::vector(survivors)) walk(*root);
}

GameObject* Engine::Find(const std::string& name) {
    GameObject* found = nullptr;
    VisitLive([&](GameObject& o) {
        // The walk cannot stop early, so later matches are ignored. The active scene comes before
        // the survivors.
        if (!found && o.Name() == name) found = &o;
    });
    return found;
}

int Engine::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: (0, 3) gives 0, 1 or 2. An empty range
    // returns above without using up a random number.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random);
}

float Engine::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(random);
}

int Engine::SortingLayerIndex(const std::string& layer) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == layer) return static_cast<int>(i);
    return 0;
}

}  // namespace velmora
