// Instantiation, destruction and surviving objects.
#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

// References inside the copied tree point at the copy, as they pointed inside the model.
void RemapReferences(GameObject& root, const RemapTable& table) {
    root.Visit([&table](GameObject& o) {
        for (auto& c : o.Components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                if (const TypeInfo* t = Reflection::Of(*b))
                    for (auto& f : t->fields) f.remap(*b, table);
            }
            // A button keeps its targets in its bindings, which are remapped here separately from
            // the reflected fields.
            if (auto* button = dynamic_cast<Button*>(c.get()))
                for (auto& binding : button->bindings)
                    FieldCodec<Ref<Behaviour>>::Remap(binding.target, table);
        }
    });
}

}  // namespace

// Copies are built detached (no scene, so inactive) so that no hook runs before the whole
// copy exists.
std::shared_ptr<GameObject> Engine::CloneTree(const GameObject& model, RemapTable& table) {
    auto copy = std::make_shared<GameObject>(*this, nullptr, model.Name());
    copy->tag = model.tag;
    copy->activeSelf = model.activeSelf;
    copy->localPosition = model.localPosition;
    copy->localScale = model.localScale;
    // Objects and components are both recorded under the model's addresses, so a reference to
    // either can be looked up once the tree is complete.
    table[&model] = copy.get();
    for (auto& c : model.components) {
        auto cc = c->Clone();
        table[c.get()] = cc.get();
        copy->Attach(std::move(cc));
    }
    for (auto& child : model.children) {
        auto cc = CloneTree(*child, table);
        cc->parent = copy.get();
        copy->children.push_back(std::move(cc));
    }
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& model, GameObject* parent,
                                std::optional<Vec3> worldPosition) {
    RemapTable table;
    auto copy = CloneTree(model, table);
    // Must wait for the whole clone, because a field may refer to an object or component that is
    // copied later than its owner.
    RemapReferences(*copy, table);
    // Under a surviving parent this is null, so the copy belongs to no scene, just like its
    // parent.
    Scene* home = parent ? parent->homeScene : active.get();
    copy->Visit([home](GameObject& o) { o.homeScene = home; });
    if (parent) {
        parent->children.push_back(copy);
        copy->parent = parent;
    } else {
        active->roots.push_back(copy);
    }
    // Placed after the parent is linked, as this is a world position, and before the hooks, so
    // that they see the final place.
    if (worldPosition) copy->SetPosition(*worldPosition);
    if (copy->ActiveInHierarchy()) copy->RunEnableHooks();
    return copy.get();
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // Holds a Ref, not a raw pointer: if the object is gone when the delay ends, the inner
        // call gets null and does nothing. Otherwise it is queued and goes in that same frame, as
        // delayed calls run before RunDestroys.
        scheduler.Invoke(nullptr, delay,
                         [this, ref = Ref<GameObject>(object)] { Destroy(ref.Get()); });
        return;
    }
    object->destroyRequested = true;
    pendingDestroy.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (component) pendingComponentDestroy.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent) object = object->parent;
    if (object->survivesLoads) return;
    // Keeps the object owned while it moves from the scene's roots to the survivors; erasing it
    // from the roots could otherwise free it.
    auto self = std::static_pointer_cast<GameObject>(object->shared_from_this());
    if (object->homeScene) std::erase(object->homeScene->roots, self);
    object->Visit([](GameObject& o) { o.homeScene = nullptr; });
    object->survivesLoads = true;
    survivors.push_back(self);
}

void Engine::RunDestroys() {
    // OnDisable and OnDestroy can ask for further destroys. The loop repeats until both queues are
    // empty, so those also happen in this frame.
    while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
        // Moving the queue into a local lets hooks append to the member without disturbing the
        // loop below.
        auto components = std::move(pendingComponentDestroy);
        pendingComponentDestroy.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->gameObject()) continue;
            if (auto* col = dynamic_cast<Collider2D*>(c)) physics.Forget(col);
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                scheduler.StopAll(b);
                scheduler.CancelInvokes(b);
                b->RunDisable();
                if (b->awoken) b->OnDestroy();
            }
            // Removed last, because the hooks above still need the component attached to its
            // object.
            std::erase_if(c->gameObject()->components, [c](const auto& x) { return x.get() == c; });
        }
        auto objects = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
}

void Engine::DestroyNow(GameObject& object) {
    // Holds the object until the function ends; taking it out of its owner's list could otherwise
    // free it while it is still in use.
    auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
    std::vector<GameObject*> tree;
    object.Visit([&tree](GameObject& o) { tree.push_back(&o); });
    // Physics forgets the colliders of the whole tree before the first hook runs, so hooks never
    // run with only part of the tree removed from it.
    for (GameObject* o : tree)
        for (auto& c : o->components)
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) physics.Forget(col);
    for (GameObject* o : tree) {
        for (auto& c : std::vector(o->components)) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            scheduler.StopAll(b);
            scheduler.CancelInvokes(b);
            b->RunDisable();
            // A behaviour that never ran Awake gets no OnDestroy either.
            if (b->awoken) b->OnDestroy();
        }
    }
    // The object is listed in one place: its parent's children, the survivors or its scene's
    // roots. The parent is tested first because only roots are in the other two.
    if (object.parent) {
        object.parent->DetachChild(&object);
    } else if (object.survivesLoads) {
        std::erase(survivors, keep);
    } else if (object.homeScene) {
        std::erase(object.homeScene->roots, keep);
    }
}

}  // namespace velmora
