/*
 * Finds overlapping collider pairs where at least one is a trigger, and tells the behaviours on
 * both objects when a contact begins, lasts or ends. Each Step compares the pairs it finds with
 * those kept from the step before, gathers the events, stores the new pairs and only then calls
 * handlers. Forget drops a collider's pairs between steps and ends those contacts for the
 * partners.
 */
#include "platform/core/physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace velmora {
namespace {

enum class ContactEvent { Begins, Lasts, Ends };

void Deliver(Collider2D& self, Collider2D& other, ContactEvent event) {
    GameObject* obj = self.gameObject();
    if (!obj) return;
    // Iterates over a copy, whose shared pointers keep the components alive if a handler adds or
    // removes some.
    for (auto& c : std::vector(obj->Components())) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->IsActiveAndEnabled()) continue;
        switch (event) {
            case ContactEvent::Begins:
                b->OnTriggerEnter(other);
                break;
            case ContactEvent::Lasts:
                b->OnTriggerStay(other);
                break;
            case ContactEvent::Ends:
                b->OnTriggerExit(other);
                break;
        }
    }
}

// Owns both colliders, so they outlive handlers that destroy objects while events are still being
// delivered.
struct PendingEvent {
    std::shared_ptr<Object> a, b;
    ContactEvent kind;
};

void DeliverBoth(const PendingEvent& e) {
    auto& a = static_cast<Collider2D&>(*e.a);
    auto& b = static_cast<Collider2D&>(*e.b);
    Deliver(a, b, e.kind);
    Deliver(b, a, e.kind);
}

}  // namespace

std::uint64_t Collider2D::NextCreationOrder() {
    static std::atomic<std::uint64_t> next{0};
    return next++;
}

Rect BoxCollider2D::WorldBox() const {
    GameObject* obj = gameObject();
    Vec3 p = obj->Position();
    Vec3 s = obj->LossyScale();
    // A negative scale mirrors the offset but must not make the size negative: position 10, size
    // 2, offset 1 and scale -3 give width 6 and centre 7, so x runs from 4 to 10.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

void Physics2D::Step(const std::vector<Collider2D*>& colliders) {
    std::vector<Rect> boxes;
    boxes.reserve(colliders.size());
    for (Collider2D* c : colliders) boxes.push_back(c->WorldBox());

    std::vector<Contact> now;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!boxes[i].Overlaps(boxes[j])) continue;
            // The older collider goes first, so a pair has the same key however the list is
            // ordered.
            if (a->CreationOrder() > b->CreationOrder()) std::swap(a, b);
            now.push_back({a->weak_from_this(),
                           b->weak_from_this(),
                           a,
                           b,
                           {a->CreationOrder(), b->CreationOrder()}});
        }
    }

    // Events go out in hierarchy order (deterministic); sorted copies of the pairs let a step
    // find its previous contacts by binary search instead of comparing every pair with every other.
    auto before = [](const Contact& x, const Contact& y) { return x.order < y.order; };
    auto sorted = [&](std::vector<Contact> list) {
        std::sort(list.begin(), list.end(), before);
        return list;
    };
    const std::vector<Contact> nowSorted = sorted(now), oldSorted = sorted(contacts);
    auto contains = [&](const std::vector<Contact>& list, const Contact& c) {
        return std::binary_search(list.begin(), list.end(), c, before);
    };
    std::vector<PendingEvent> events;
    for (const Contact& old : contacts) {
        auto a = old.a.lock(), b = old.b.lock();
        // A pair also ends when one collider is no longer in the list; if either has been
        // destroyed, no event is sent.
        if (a && b && !contains(nowSorted, old)) events.push_back({a, b, ContactEvent::Ends});
    }
    for (const Contact& c : now)
        events.push_back({c.a.lock(), c.b.lock(),
                          contains(oldSorted, c) ? ContactEvent::Lasts : ContactEvent::Begins});
    // Stored before delivery, so a handler that leads to Forget edits the new list and not one
    // about to be replaced.
    contacts = std::move(now);
    for (const PendingEvent& e : events) DeliverBoth(e);
}

void Physics2D::Forget(const Collider2D* collider) {
    std::vector<PendingEvent> events;
    std::erase_if(contacts, [&](const Contact& c) {
        // Compares raw pointers, because a weak one may already have expired; the contact is then
        // dropped without an event.
        if (c.rawA != collider && c.rawB != collider) return false;
        auto a = c.a.lock(), b = c.b.lock();
        if (a && b) events.push_back({a, b, ContactEvent::Ends});
        return true;
    });
    // The collider that goes is being destroyed: only its partner hears the contact end.
    for (const PendingEvent& e : events) {
        auto& a = static_cast<Collider2D&>(*e.a);
        auto& b = static_cast<Collider2D&>(*e.b);
        if (&a == collider)
            Deliver(b, a, ContactEvent::Ends);
        else
            Deliver(a, b, ContactEvent::Ends);
    }
}

}  // namespace velmora
