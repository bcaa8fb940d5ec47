#pragma once
// The fish spa's clock: every two seconds the progress bar rises, faster the more fish swim in
// the tank, until the level is done.
#include "platform/core/reflection.h"

namespace velmora {

class FishCount : public BehaviourOf<FishCount> {
  public:
    static inline Ref<FishCount> instance;

    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    Ref<GameObject> Next;
    int fishCount = 0;

    void Start() override;
    void Update() override;
    // The bar's rise every two seconds with this many fish in the tank.
    static float StepFor(int fish);

  private:
    void CompleteIfFull(float fill);
    float timer = 0;
};

}  // namespace velmora
