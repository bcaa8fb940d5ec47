#pragma once
// Entering the decoration level starts a fresh design: the stored spot record of the listed
// spots is cleared as the scene is created (the nail colours and the last chosen design stay).
#include <vector>

#include "platform/core/reflection.h"

namespace velmora {

class ResetPrefabsDecor : public BehaviourOf<ResetPrefabsDecor> {
  public:
    std::vector<Ref<GameObject>> FingerRings;
    std::vector<Ref<GameObject>> FootNecksObj;
    std::vector<Ref<GameObject>> FootStickers;

    void Awake() override;

  private:
    void Clear(const std::vector<Ref<GameObject>>& spots, const std::string& prefix);
};

}  // namespace velmora
