#pragma once
// Readers of the engine's own component kinds: SpriteRenderer, BoxCollider2D, Canvas,
// RectTransform, Image, Button and Text.
#include <functional>
#include <string>
#include <vector>

#include "platform/content/component_readers.h"

namespace velmora {

using RegisterReader = std::function<void(const std::string& type, ComponentReader reader)>;

void RegisterBuiltinReaders(const RegisterReader& add);
void RegisterUiReaders(const RegisterReader& add);
std::vector<FieldError> ReadButton(const nlohmann::json& entry, const ReadContext& context,
                                   GameObject& object);

// Sizes left to defaults once all of an object's components are read: a collider takes its
// sprite's or rectangle's size, a rectangle its image's; an Image or Text gets a RectTransform.
void FinishBuiltinComponents(GameObject& object, const ReadContext& context);

// Reads entry[key] as a size [w, h] with both parts above zero.
bool ReadSize(const nlohmann::json& entry, const std::string& key, Vec2& out,
              const ReadContext& context, std::vector<FieldError>& errors);
// Reads entry[key] as a sprite path that names an existing file; false when absent or faulty.
bool ReadSprite(const nlohmann::json& entry, const std::string& key, std::string& out,
                const ReadContext& context, std::vector<FieldError>& errors);

}  // namespace velmora
