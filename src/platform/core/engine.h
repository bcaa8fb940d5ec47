#pragma once
// Engine: the world of the game, its clocks, its scenes and its frame loop.
//
// Each frame, in this order:
//   1. the pending background scene switch (a load whose activation was allowed);
//   2. Awake then OnEnable for behaviours not yet created whose object is active (all of a
//      loaded scene's before any of its Starts), then the scene-loaded notice after a switch;
//   3. Start for enabled behaviours that have not started;
//   4. fixed physics steps of 0.02 s of game time, each followed by its trigger events;
//   5. pointer events (UI buttons first, then world colliders);
//   6. Update;
//   7. routines waiting for the next frame or for seconds;
//   8. delayed calls (Invoke);
//   9. late systems (animators, particles, audio, fades), then rendering;
//  10. routines waiting for the end of the frame;
//  11. destroys, then a scene load asked for during the frame.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/field_codec.h"
#include "platform/core/frame_timing.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/physics.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/time_state.h"
#include "platform/core/ui_input.h"

namespace velmora {

class Behaviour;

class Engine {
  public:
    explicit Engine(std::unique_ptr<PreferenceStore> prefs = nullptr, unsigned seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;

    // Runs one frame; realDelta is the real time since the last frame in seconds.
    void RunFrame(float realDelta);

    const TimeState& Time() const { return time; }
    // Takes effect for the next frame's game time; 0 pauses.
    void SetTimeScale(float scale) { time.timeScale = scale < 0 ? 0 : scale; }
    SceneManager& Scenes() { return scenes; }
    PreferenceStore& Prefs() { return *prefs; }
    Input& GetInput() { return input; }
    Camera& MainCamera() { return camera; }
    Scheduler& Routines() { return scheduler; }
    Physics2D& Physics() { return physics; }

    // Uniform random integer in [minInclusive, maxExclusive); the seed fixes the sequence.
    int RandomRange(int minInclusive, int maxExclusive);
    float RandomRange(float minInclusive, float maxInclusive);
    void Seed(unsigned seed) { random.seed(seed); }

    // The live scene (never null after the first load; an empty "" scene before it).
    Scene& ActiveScene() { return *active; }
    const std::vector<std::shared_ptr<GameObject>>& Survivors() const { return survivors; }
    // Every live object: the active scene's, then the survivors', parents before children.
    void VisitLive(const std::function<void(GameObject&)>& visit);
    // The first object active in the hierarchy with that name, in hierarchy order.
    GameObject* Find(const std::string& name);

    // Copies a template or a live object. The copy is active and created (Awake, OnEnable) at
    // once; it starts before its first Update. Without a parent it goes to the scene's root.
    GameObject* Instantiate(const GameObject& model, GameObject* parent = nullptr,
                            std::optional<Vec3> worldPosition = std::nullopt);
    // Takes effect at the end of the frame (after delay seconds of game time if given).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // Marks an object's root to survive scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Sorting layers from back to front; unknown names sort as the first.
    void SetSortingLayers(std::vector<std::string> layers) { sortingLayers = std::move(layers); }
    const std::vector<std::string>& SortingLayers() const { return sortingLayers; }
    int SortingLayerIndex(const std::string& layer) const;

    // Subsystems that run each frame after the delayed calls (animators, particles, audio).
    void AddLateSystem(std::function<void()> system) { lateSystems.push_back(std::move(system)); }
    // Draws the frame; headless runs leave it empty and render on demand.
    void SetRenderer(std::function<void()> render) { renderer = std::move(render); }
    // Told at the end of every frame what it cost (the frame log); empty by default.
    void SetFrameListener(std::function<void(const FrameTiming&)> listener) {
        frameListener = std::move(listener);
    }

    // Device and platform services the game reaches by type (set by the front end).
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        services[typeid(T)] = std::move(service);
    }
    template <class T>
    T* Service() const {
        auto it = services.find(typeid(T));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // For components: registers a behaviour to be created in the next frame's creation phase.
    void QueueCreation(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    // The user interface's pointer handling (button clicks, hit tests).
    UiInput& Ui() { return uiInput; }
    // Lets go of what the pointer holds in the world now, as a release would ("released" goes
    // to it at once); the rest of that press, until the finger lifts, reaches nothing.
    void ReleasePointer();
    // A press of this frame that went to the world (not to the user interface): where, in screen
    // pixels, and the object it went to (empty when it hit no enabled collider).
    struct WorldPress {
        Vec2 screen;
        Ref<GameObject> picked;
    };
    const std::optional<WorldPress>& WorldPressThisFrame() const { return worldPress; }

  private:
    friend class SceneManager;
    friend class GameObject;
    void SwitchTo(std::unique_ptr<Scene> scene);
    std::shared_ptr<GameObject> CloneTree(const GameObject& model, RemapTable& table);
    void RunCreationPhase();
    void RunStartPhase();
    void RunPhysics();
    void RunPointer();
    void RunUpdate();
    void RunDestroys();
    void DestroyNow(GameObject& object);
    std::vector<Behaviour*> LiveBehaviours();
    std::vector<Collider2D*> LiveColliders();
    GameObject* PickWorldObject(Vec2 screen);

  public:
    // Where a press takes an object of the world: its collider's box, grown to the minimum
    // press size each way (UiInput::SetMinimumPress), in world units.
    Rect PressableBox(const Collider2D& collider) const;

  private:
    TimeState time;
    std::unique_ptr<PreferenceStore> prefs;
    Scheduler scheduler{time};
    SceneManager scenes{*this};
    Input input;
    Camera camera;
    Physics2D physics;
    std::mt19937 random;
    std::unique_ptr<Scene> active;
    std::vector<std::shared_ptr<GameObject>> survivors;
    std::vector<Ref<Behaviour>> pendingCreation;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<GameObject>> pendingDestroy;
    std::vector<Ref<Component>> pendingComponentDestroy;
    std::vector<std::string> sortingLayers{"Default", "Ui"};
    std::vector<std::function<void()>> lateSystems;
    std::function<void()> renderer;
    std::function<void(const FrameTiming&)> frameListener;
    UiInput uiInput{*this};
    Ref<GameObject> pressed;  // the object the pointer went down on
    std::optional<WorldPress> worldPress;
    bool justSwitched = false;
    long sceneSwitches = 0;
    double physicsClock = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
};

}  // namespace velmora
