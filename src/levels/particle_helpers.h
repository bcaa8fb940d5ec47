#pragma once
// Particle effects that look after themselves: Destroyer (stops emitting, then goes),
// ParticleDontDestroy (lives on into the next scene, drawn over its interface, then goes) and
// ChangeParticleMat (a random look out of nine).
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_manager.h"

namespace velmora {

class Destroyer : public BehaviourOf<Destroyer> {
  public:
    void Start() override;

  private:
    Routine StopThenGo();
};

class ParticleDontDestroy : public BehaviourOf<ParticleDontDestroy> {
  public:
    ParticleDontDestroy() = default;
    ParticleDontDestroy(const ParticleDontDestroy& o) : BehaviourOf(o) {}
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLevelFinishedLoading(const SceneInfo& scene);
    void DestroyParticles();

  private:
    Connection sceneLoaded;
};

class ChangeParticleMat : public BehaviourOf<ChangeParticleMat> {
  public:
    std::vector<Sprite> myMaterials;
    bool running = false;
    void Start() override;
};

}  // namespace velmora
