#include "platform/anim/anim_systems.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"

namespace velmora {
namespace {

// Collects first, then advances: an animation event may activate, deactivate or create
// objects, and what it switches off before its turn does not run this frame.
template <class T>
std::vector<Ref<T>> Collect(Engine& engine) {
    std::vector<Ref<T>> found;
    engine.VisitLive([&found](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) found.emplace_back(t);
    });
    return found;
}

template <class T>
void AdvanceAll(Engine& engine) {
    for (const Ref<T>& ref : Collect<T>(engine)) {
        T* t = ref.Get();
        if (t && t->Enabled() && t->gameObject()->ActiveInHierarchy()) t->Advance(engine.Time());
    }
}

}  // namespace

void AdvanceAnimation(Engine& engine) {
    AdvanceAll<Animator>(engine);
    AdvanceAll<ParticleSystem>(engine);
}

void RegisterAnimSystems(Engine& engine) {
    engine.AddLateSystem([&engine] { AdvanceAnimation(engine); });
}

}  // namespace velmora
