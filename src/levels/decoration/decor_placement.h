#pragma once
// The decoration records: a spot's key, and drawing a design by its index (the items, the panel,
// the level's reset and the preview).
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"

namespace velmora {

// The record key of a spot: the kind's prefix and the spot's own name, with no separator.
std::string SpotKey(const std::string& prefix, const GameObject& spot);
// Shows design index of the array on the object's sprite; an index outside the array (a record
// from another build) is logged and leaves the sprite as it is. False when nothing was drawn.
bool ShowDesign(GameObject* object, const std::vector<Sprite>& designs, int index,
                const char* what);

}  // namespace velmora
