/*
 * Small behaviours for particle objects: a timed removal, survival across a scene change, and a
 * random material. Destroyer stops its particles after 5 seconds and removes the object after 10.
 * ParticleDontDestroy lives on into the next scene, where the load callback restyles and stops it
 * and schedules its end.
 */
#include "levels/particle_helpers.h"

#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(Destroyer, t) { (void)t; }

VELMORA_BEHAVIOUR(ParticleDontDestroy, t) {
    t.Method("DestroyParticles", &ParticleDontDestroy::DestroyParticles);
}

VELMORA_BEHAVIOUR(ChangeParticleMat, t) {
    t.Field("myMaterials", &ChangeParticleMat::myMaterials);
    t.Field("running", &ChangeParticleMat::running);
}

void Destroyer::Start() { StartRoutine(StopThenGo()); }

Routine Destroyer::StopThenGo() {
    co_await WaitForSeconds(5);
    if (auto* particles = gameObject()->GetComponent<ParticleSystem>()) particles->Stop();
    co_await WaitForSeconds(5);
    GetEngine().Destroy(gameObject());
}

void ParticleDontDestroy::Start() { GetEngine().DontDestroyOnLoad(gameObject()); }

void ParticleDontDestroy::OnEnable() {
    // The callback captures this object, so OnDisable has to disconnect it.
    sceneLoaded = Scenes().OnSceneLoaded([this](const SceneInfo& s) { OnLevelFinishedLoading(s); });
}

void ParticleDontDestroy::OnDisable() { sceneLoaded.Disconnect(); }

void ParticleDontDestroy::OnLevelFinishedLoading(const SceneInfo&) {
    if (auto* particles = gameObject()->GetComponent<ParticleSystem>()) {
        particles->sortingLayer = "Ui";
        particles->sortingOrder = 10;
        particles->Stop();
    }
    // The delay leaves particles already in the air time to fade after Stop.
    Invoke(11, [this] { DestroyParticles(); });
}

void ParticleDontDestroy::DestroyParticles() { GetEngine().Destroy(gameObject()); }

void ChangeParticleMat::Start() {
    if (running) return;
    running = true;
    int index = GetEngine().RandomRange(0, 9);
    auto* particles = gameObject()->GetComponent<ParticleSystem>();
    // A draw past the end of the list keeps the current material: with four materials, an index of
    // 6 changes nothing.
    if (particles && index < static_cast<int>(myMaterials.size()))
        particles->material = myMaterials[index].path;
}

}  // namespace velmora
