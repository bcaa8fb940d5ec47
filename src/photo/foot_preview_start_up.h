#pragma once
// The preview scene: shows the feet again with the nail colours and decorations the player left
// in the pedicure and decoration levels, then reveals the photo controls.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FootPreviewStartUp : public BehaviourOf<FootPreviewStartUp> {
  public:
    std::vector<Ref<GameObject>> Nails;
    std::vector<Color> NailColors;
    std::vector<Ref<GameObject>> FingerRings;
    std::vector<Sprite> Rings;
    std::vector<Ref<GameObject>> FootNecksObj;
    std::vector<Sprite> FootNecks;
    std::vector<Ref<GameObject>> FootStickers;
    std::vector<Sprite> Stickers;
    std::vector<Ref<GameObject>> ToActivate;
    float Timer = 0;

    void Start() override;
    Routine ActiveIt(float timer);

  private:
    void RestoreSpots(const std::vector<Ref<GameObject>>& spots, const std::string& prefix,
                      const std::vector<Sprite>& designs, const char* what);
};

}  // namespace velmora
