/*
 * Keeps a tree of objects whose activity, position and scale are worked out on demand by walking
 * the parent links, with nothing cached. SetActive and SetParent compare activity before and after
 * their change and run the enable or disable hooks down the subtree only when it flips. SetParent
 * also moves ownership between a parent's child list, the scene's roots and the engine's
 * survivors. Attached behaviours are queued with the engine, and their routines and invokes end
 * with the object.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace velmora {

Engine& Component::GetEngine() const { return owner->GetEngine(); }

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine(&engine), name(std::move(name)), homeScene(scene) {}

GameObject::~GameObject() {
    for (auto& c : components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            engine->Routines().StopAll(b);
            engine->Routines().CancelInvokes(b);
        }
    }
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

// Only the root's template, survival and scene fields count; those of a child are not read. A
// surviving root needs no live scene.
bool GameObject::ActiveInHierarchy() const {
    const GameObject* o = this;
    while (o->parent) {
        if (!o->activeSelf) return false;
        o = o->parent;
    }
    return o->activeSelf && !o->isTemplate &&
           (o->survivesLoads || (o->homeScene && o->homeScene->live));
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) RunDisableHooks();
    if (!wasActive && nowActive) RunEnableHooks();
}

// Runs on every object of the subtree that is active itself (the others were inactive already).
void GameObject::RunEnableHooks() {
    // Looping over a copy keeps the loop valid, and the components alive, if a hook adds or
    // removes some. Activity is read again at each step because a hook may switch the object off.
    for (auto& c : std::vector(components)) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !ActiveInHierarchy()) continue;
        if (!b->awoken) b->RunAwake();
        if (b->Enabled() && ActiveInHierarchy()) b->RunEnable();
    }
    for (auto& child : std::vector(children))
        if (child->activeSelf && ActiveInHierarchy()) child->RunEnableHooks();
}

void GameObject::RunDisableHooks() {
    for (auto& c : std::vector(components)) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // Routines stop before the disable hook runs. Pending invokes are left alone, unlike
            // in the destructor.
            engine->Routines().StopAll(b);
            b->RunDisable();
        }
    }
    for (auto& child : std::vector(children))
        if (child->activeSelf) child->RunDisableHooks();
}

Vec3 GameObject::Position() const {
    if (!parent) return localPosition;
    // With a parent at x 10 and scale 2, local x 3 gives 10 + 3 * 2 = 16.
    return parent->Position() + Vec3::Scale(localPosition, parent->LossyScale());
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent) {
        localPosition = world;
        return;
    }
    // The reverse of Position(): world x 16 under a parent at 10 with scale 2 gives (16 - 10) / 2
    // = 3.
    Vec3 ps = parent->LossyScale();
    Vec3 d = world - parent->Position();
    localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0,
                     ps.z != 0 ? d.z / ps.z : d.z};
}

Vec3 GameObject::LossyScale() const {
    return parent ? Vec3::Scale(parent->LossyScale(), localScale) : localScale;
}

void GameObject::DetachChild(GameObject* child) {
    // This drops the parent's shared_ptr, so the caller must hold another, or the next line could
    // write to a freed object.
    std::erase_if(children, [child](const auto& c) { return c.get() == child; });
    child->parent = nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent) return;
    // Position and activity depend on the ancestors, so both must be read before the links change.
    Vec3 world = Position();
    bool wasActive = ActiveInHierarchy();
    // Keeps the object alive while no list owns it.
    auto self = std::static_pointer_cast<GameObject>(shared_from_this());
    if (parent) {
        parent->DetachChild(this);
    } else if (survivesLoads) {
        std::erase_if(engine->survivors, [this](const auto& r) { return r.get() == this; });
    } else if (homeScene) {
        std::erase_if(homeScene->roots, [this](const auto& r) { return r.get() == this; });
    }
    if (newParent) {
        newParent->children.push_back(self);
        parent = newParent;
        Visit([home = newParent->homeScene](GameObject& o) { o.homeScene = home; });
        survivesLoads = false;
    } else if (homeScene) {
        homeScene->roots.push_back(self);
    } else {
        // Taken out of a surviving object: it survives as a root of its own.
        engine->survivors.push_back(self);
        survivesLoads = true;
    }
    // Done before the hooks, so they see the final position.
    if (keepWorldPosition) SetPosition(world);
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) RunDisableHooks();
    if (!wasActive && nowActive) RunEnableHooks();
}

GameObject* GameObject::Child(size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

// A child's whole subtree is searched before its next sibling. This object's own name is not
// tested.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : children) {
        if (c->name == childName) return c.get();
        if (auto* found = c->FindChild(childName)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    component->owner = this;
    // Taken first, because the move below empties the pointer.
    auto* b = dynamic_cast<Behaviour*>(component.get());
    components.push_back(std::move(component));
    if (b) engine->QueueCreation(b);
}

void GameObject::Visit(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // The copy is made after the visit above, so children added by that call are visited too.
    for (auto& child : std::vector(children)) child->Visit(visit);
}

}  // namespace velmora
