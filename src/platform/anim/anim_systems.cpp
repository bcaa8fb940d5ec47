#include "platform/anim/anim_systems.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"

namespace velmora {
namespace {

struct Found {
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<ParticleSystem>> particles;
};

// Collects first, then advances: an animation event may activate, deactivate or create
// objects, and what it switches off before its turn does not run this frame.
Found Collect(Engine& engine) {
    Found found;
    engine.VisitLive([&found](GameObject& o) {
        for (auto& c : o.Components()) {
            if (!c->Enabled()) continue;
            if (auto* a = dynamic_cast<Animator*>(c.get()))
                found.animators.emplace_back(a);
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
                found.particles.emplace_back(p);
        }
    });
    return found;
}

template <class T>
void AdvanceAll(const std::vector<Ref<T>>& all, const TimeState& time) {
    for (const Ref<T>& ref : all) {
        T* t = ref.Get();
        if (t && t->Enabled() && t->gameObject()->ActiveInHierarchy()) t->Advance(time);
    }
}

}  // namespace

void AdvanceAnimation(Engine& engine) {
    Found found = Collect(engine);
    AdvanceAll(found.animators, engine.Time());
    AdvanceAll(found.particles, engine.Time());
}

void RegisterAnimSystems(Engine& engine) {
    engine.AddLateSystem([&engine] { AdvanceAnimation(engine); });
}

}  // namespace velmora
