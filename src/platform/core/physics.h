#pragma once
// Box-shaped 2D colliders and their trigger contacts.
//
// A contact exists between two enabled colliders on objects active in the hierarchy, at least
// one of them a trigger, whose boxes overlap. Each physics step (0.02 s of game time) compares
// the contacts with the previous step's: new ones begin, kept ones last, lost ones end. Events
// are collected during the step and delivered after it, to the enabled behaviours of both
// objects, each with the other collider.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace velmora {

class Collider2D : public Component {
  public:
    Collider2D() = default;
    // A copy is a new collider, later in the creation order.
    Collider2D(const Collider2D& other) : Component(other), isTrigger(other.isTrigger) {}

    bool isTrigger = true;
    // The box in world space.
    virtual Rect WorldBox() const = 0;
    // Which of two colliders was made first: the side of a contact that hears it first. Never
    // the heap address, so that a seeded run goes the same way under any allocator.
    std::uint64_t CreationOrder() const { return creationOrder; }

  private:
    static std::uint64_t NextCreationOrder();
    std::uint64_t creationOrder = NextCreationOrder();
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
  public:
    Vec2 size{1, 1};  // world units at scale 1 (reference pixels under a canvas)
    Vec2 offset;
    std::string TypeName() const override { return "BoxCollider2D"; }
    Rect WorldBox() const override;
};

class Physics2D {
  public:
    // One physics step: finds the contacts and delivers their events.
    void Step(const std::vector<Collider2D*>& colliders);
    // Sends "contact ends" for every contact of a collider that is about to be destroyed.
    void Forget(const Collider2D* collider);
    size_t ContactCount() const { return contacts.size(); }

  private:
    struct Contact {
        std::weak_ptr<Object> a, b;
        const Collider2D* rawA;  // made before rawB
        const Collider2D* rawB;
        std::pair<std::uint64_t, std::uint64_t> order;  // their creation orders, the sort key
    };
    std::vector<Contact> contacts;
};

}  // namespace velmora
