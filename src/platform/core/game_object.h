#pragma once
// GameObject: a node of the scene graph with a name, a tag, an active flag, a transform
// (local position and scale, a parent and children) and components.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace velmora {

class Behaviour;
class Scene;

class GameObject : public Object {
  public:
    // Made by the engine, a scene or the content loader; the scene owns it through its tree.
    GameObject(Engine& engine, Scene* scene, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return *engine; }
    // The scene whose tree holds this object (nullptr for a template).
    Scene* HomeScene() const { return homeScene; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    // "Canvas/Menu/Play": the names from the root down.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active, and part of a live scene (not a template).
    bool ActiveInHierarchy() const;
    // Takes effect at once: disable hooks run and routines stop (or enable hooks run).
    void SetActive(bool value);

    // Relative to the parent; setting takes effect at once, for children too.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }
    // World position: the parent's world position plus the local position scaled by the parent.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // The product of the local scales from the root down.
    Vec3 LossyScale() const;

    // nullptr at the root of the scene.
    GameObject* Parent() const { return parent; }
    // Moves this object under newParent (nullptr: to the root of its scene), keeping its
    // world position when keepWorldPosition is set.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children; }
    // The child at that place, or nullptr past the last.
    GameObject* Child(size_t index) const;
    // The first descendant (depth first) with that name, or nullptr.
    GameObject* FindChild(const std::string& childName) const;

    // The first component of the type (or derived from it), or nullptr; the object owns it.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Looks at this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // The object owns the new component; a behaviour is created (Awake) in the next frame's
    // creation phase.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (by the content loader or a clone).
    void Attach(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    // Marked objects stay when another scene is loaded.
    bool SurvivesLoads() const { return survivesLoads; }

    // Visits this object and every descendant, parents before children.
    void Visit(const std::function<void(GameObject&)>& visit);

  private:
    friend class Engine;
    friend class Scene;
    void RunEnableHooks();
    void RunDisableHooks();
    void DetachChild(GameObject* child);

    Engine* engine;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool isTemplate = false;     // a model for copies: never active, never updated
    Scene* homeScene = nullptr;  // the scene whose tree this object belongs to
    bool survivesLoads = false;
    bool destroyRequested = false;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    GameObject* parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> children;
    std::vector<std::shared_ptr<Component>> components;
};

}  // namespace velmora
