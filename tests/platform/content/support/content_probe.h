#pragma once
// A behaviour with a field of every kind and handlers of every argument kind, registered for the
// content tests; it writes down every call it receives.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora::testing {

class ContentProbe : public BehaviourOf<ContentProbe> {
  public:
    int Count = 0;
    float Speed = 0;
    std::string Label;
    Color Tint;
    Vec3 Spot;
    Ref<GameObject> Target;
    Ref<Image> Fill;
    std::vector<Ref<GameObject>> Items;
    Sprite Art;
    AudioClip Click;
    std::vector<Sprite> Pictures;
    Template Model;

    std::vector<std::string> calls;

    void Press() { calls.push_back("Press"); }
    void Pick(int n) { calls.push_back("Pick " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
};

}  // namespace velmora::testing
