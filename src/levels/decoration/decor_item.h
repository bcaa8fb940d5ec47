#pragma once
// A decoration item from the panel (a toe ring, a neck chain or a sticker): dropped on a spot of
// its kind it shows its design there, stores it, moves the level's bar on and goes back home.
// One behaviour for the three; each is registered under the name the scene files use.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

// What sets one kind of item apart: its spots, its record and the names of its fields.
struct DecorItemKind {
    const char* spotTag;           // the tag of the spots it may land on
    const std::string& keyPrefix;  // the record key of a spot is this and the spot's name
    const char* iconField;         // the name of the Icon field in the scene files
    const char* designsField;      // the name of the Designs field; none: the item's own picture
    const char* what;              // the design's name in the log
};

class DecorItem : public Behaviour {
  public:
    // The panel button of the kind, shown again once the item has landed.
    Ref<GameObject> Icon;
    // The level's bar, its background and the next-level button.
    Ref<GameObject> Top;
    Ref<GameObject> Bot;
    Ref<GameObject> Next;
    // The designs by index; a sticker has none and leaves its own picture on the spot.
    std::vector<Sprite> Designs;

    void Awake() override;
    void OnPointerDown() override;
    void OnTriggerEnter(Collider2D& other) override;
    // The item empties, switches its trigger area off and goes back where it was picked up.
    void Resetor();
    Routine FillIt(float value);

    const DecorItemKind& Kind() const { return *kind; }

  protected:
    explicit DecorItem(const DecorItemKind& kind) : kind(&kind) {}

  private:
    void ShowOnSpot(GameObject& spot, int index);

    const DecorItemKind* kind;
    Vec3 StartPos;
};

class FootRingTrigger final : public BehaviourOf<FootRingTrigger, DecorItem> {
  public:
    FootRingTrigger();
};

class FootNeckTrigger final : public BehaviourOf<FootNeckTrigger, DecorItem> {
  public:
    FootNeckTrigger();
};

class StickerTrigger final : public BehaviourOf<StickerTrigger, DecorItem> {
  public:
    StickerTrigger();
};

}  // namespace velmora
