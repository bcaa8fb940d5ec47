#pragma once
// Component: a part attached to a game object (sprite, collider, image, behaviour ...).
#include <memory>
#include <string>

#include "platform/core/ref.h"

namespace velmora {

class GameObject;
class Engine;

class Component : public Object {
  public:
    Component() = default;
    // A copy belongs to no object until the engine attaches it.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner; }
    Engine& GetEngine() const;
    // The class name content and dumps use ("SpriteRenderer", "UiLevels").
    virtual std::string TypeName() const = 0;
    // A copy with the same settings, not yet attached; used by instantiation.
    virtual std::shared_ptr<Component> Clone() const = 0;

    bool Enabled() const { return enabled; }
    // Behaviours override this to run their enable and disable hooks.
    virtual void SetEnabled(bool value) { enabled = value; }

  protected:
    bool enabled = true;

  private:
    friend class GameObject;
    GameObject* owner = nullptr;
};

// Gives a component class its Clone() by copy construction.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace velmora
