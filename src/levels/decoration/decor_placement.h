#pragma once
// What the three decoration items share: the spot record's keys, drawing a design by its index,
// the bar target of a placement and the bar's progress routine.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/preference_store.h"
#include "platform/core/routine.h"

namespace velmora {

// The record key of a spot: the kind's prefix and the spot's own name, with no separator.
std::string SpotKey(const std::string& prefix, const GameObject& spot);
// Shows design index of the array on the object's sprite; an index outside the array (a record
// from another build) is logged and leaves the sprite as it is. False when nothing was drawn.
bool ShowDesign(GameObject* object, const std::vector<Sprite>& designs, int index,
                const char* what);
// The bar target after a placement: 0.3, 0.6 or 1 by the bar's fill now; none once it is full.
std::optional<float> DecorBarTarget(float fill);
// Moves the bar 0.02 a frame until it reaches the target; from 0.9 on the bar and its background
// are hidden and the next-level button becomes usable.
Routine FillDecorBar(Ref<GameObject> top, Ref<GameObject> bot, Ref<GameObject> next, float value);

// True while the item carries a chosen design (its trigger area is on).
bool DecorItemArmed(const GameObject& item);

// The placement steps shared by the three items: the item's sprite is cleared, its trigger area
// switched off and it goes back to where it was picked up; the panel button comes back.
void ResetDecorItem(GameObject& item, Vec3 startPos);

}  // namespace velmora
