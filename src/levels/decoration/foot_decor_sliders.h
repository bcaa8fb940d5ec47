#pragma once
// The decoration panel: its button slides the panel in, and each design button slides it out
// and hands the chosen ring, neck chain or sticker to the matching draggable item.
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class FootDecorSliders : public BehaviourOf<FootDecorSliders> {
  public:
    Ref<GameObject> RingIcon;
    Ref<GameObject> Ring;
    Ref<GameObject> FootNeck;
    Ref<GameObject> FootSticker;
    std::vector<Sprite> RingSprites;
    std::vector<Sprite> FootNeckSprites;
    std::vector<Sprite> Stickers;
    Ref<GameObject> RingAnim;

    void RingIconPress();
    void RingPress(int Item);
    void FootNeckPress(int Item);
    void StickerPress(int Item);

  private:
    void Choose(GameObject* item, const std::vector<Sprite>& designs, int index, const char* what);
    void OfferItem(GameObject* item);
    void Slide(const char* trigger);
    void PutBack(GameObject& item);
    void Click();
};

}  // namespace velmora
