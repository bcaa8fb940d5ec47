#pragma once
// A fish in the spa tank (and the fish-food box that adds them): a tap adds a fish, up to three;
// each fish picks its swimming animation by how many fish were in the tank when it came, and its
// eating animation leaves a little effect at its mouth.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FishScript : public BehaviourOf<FishScript> {
  public:
    Template FishPref;
    Ref<GameObject> Fishtank;
    Template SplashEffect;
    Template EatingStuffEffect;
    Ref<GameObject> MoreFishPopUp;
    std::vector<std::string> TriggerAnim;

    void Start() override;
    void OnPointerDown() override;
    // Called by the fish's eating animation.
    void EatStuff();

    static constexpr int MAX_FISH = 3;
};

}  // namespace velmora
