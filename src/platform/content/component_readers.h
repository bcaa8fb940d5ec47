#pragma once
// The component readers: one function per component type ("SpriteRenderer", "Animator") that
// builds the component on an object from its entry in a scene file. The engine's own kinds are
// built in; other modules register theirs from their own .cpp files:
//
//   VELMORA_COMPONENT_READER(AudioSource, json, context, object) {
//       std::vector<velmora::FieldError> errors;
//       context.CheckKeys(json, {"clip", "loop", "volume"}, errors);
//       auto* source = object.AddComponent<velmora::AudioSource>();
//       velmora::AudioClip clip;
//       if (context.ReadKey(json, "clip", clip, errors)) source->SetClip(clip);
//       return errors;
//   }
//
// Readers run once every object and every behaviour of the scene exists, in hierarchy order;
// behaviours' fields are read after all readers, so they may refer to any component.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/late_files.h"
#include "platform/content/svg_size.h"
#include "platform/core/field_codec.h"

namespace velmora {

// A fault in one component entry: the key path below the entry ("clip",
// "clips/0/events/1/method"; empty for the entry as a whole) and what is wrong.
struct FieldError {
    std::string key;
    std::string message;
};

// What a reader may ask of the scene being loaded and of the content folder.
struct ReadContext {
    ResolveContext resolve;  // objects and templates, as this part of the file names them
    std::filesystem::path contentDir;
    const std::vector<std::string>* sortingLayers = nullptr;
    SvgSizes* svgSizes = nullptr;
    const LateFiles* lateFiles = nullptr;  // files named but still on their way (browser)

    // Reads entry[key] through the field codecs; false (and an error if the value is wrong) when
    // the key is absent or its value unusable.
    template <class T>
    bool ReadKey(const nlohmann::json& entry, const std::string& key, T& out,
                 std::vector<FieldError>& errors) const {
        auto it = entry.find(key);
        if (it == entry.end()) return false;
        std::string error = FieldCodec<T>::Read(*it, out, resolve);
        if (error.empty()) return true;
        errors.push_back({key, error});
        return false;
    }
    // Reads one of the names in choices into its index.
    bool ReadChoice(const nlohmann::json& entry, const std::string& key,
                    std::initializer_list<std::string_view> choices, int& out,
                    std::vector<FieldError>& errors) const;
    // An error for every key of the entry not in allowed ("type" and "enabled" always are).
    void CheckKeys(const nlohmann::json& entry, std::initializer_list<std::string_view> allowed,
                   std::vector<FieldError>& errors) const;
    // An error unless path names a file inside the content folder.
    void CheckAsset(const std::string& key, const std::string& path,
                    std::vector<FieldError>& errors) const;
    // An error unless the layer is one of the declared sorting layers.
    void CheckSortingLayer(const std::string& key, const std::string& layer,
                           std::vector<FieldError>& errors) const;
    // Empty when a behaviour on the object registers a method of that name (an animation event
    // calls it on them), else what is wrong.
    std::string CheckHandler(const GameObject& object, const std::string& method) const;
    // The SVG's own size in pixels, when the file declares one.
    std::optional<Vec2> SvgSize(const std::string& path) const;
};

using ComponentReader = std::function<std::vector<FieldError>(
    const nlohmann::json& entry, const ReadContext& context, GameObject& object)>;

class ComponentReaders {
  public:
    // A later registration of the same type replaces the earlier one.
    static void Register(const std::string& type, ComponentReader reader);
    // nullptr when no reader is registered for the type.
    static const ComponentReader* Find(const std::string& type);
    static std::vector<std::string> Types();
};

// The longest file or folder name the file systems we run on take.
constexpr size_t MAX_PATH_PART_BYTES = 255;
// An empty string when path is a usable content path (relative, not leaving the folder, no part
// longer than a file name can be).
std::string CheckContentPath(const std::string& path);

#define VELMORA_COMPONENT_READER(Type, json, context, object)                     \
    static std::vector<::velmora::FieldError> Read##Type##Entry(                  \
        const nlohmann::json& json, const ::velmora::ReadContext& context,        \
        ::velmora::GameObject& object);                                           \
    [[maybe_unused]] static const bool registered##Type##Reader =                 \
        (::velmora::ComponentReaders::Register(#Type, &Read##Type##Entry), true); \
    static std::vector<::velmora::FieldError> Read##Type##Entry(                  \
        const nlohmann::json& json, const ::velmora::ReadContext& context,        \
        ::velmora::GameObject& object)

}  // namespace velmora
