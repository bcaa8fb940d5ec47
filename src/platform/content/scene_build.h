#pragma once
// One scene being built from its file, in four passes:
//   1. the objects and templates, prefabs copied in place (every object exists, none has parts);
//   2. the behaviours, without their fields;
//   3. the other components, through the component readers (they may look at behaviours);
//   4. the behaviours' fields, which may refer to any object or component of the scene.
// Internal to the content module.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/component_readers.h"
#include "platform/content/json_document.h"
#include "platform/content/scene_loader.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace velmora {

// Limits of a scene file, far beyond what the game's scenes use.
constexpr int MAX_OBJECT_DEPTH = 32;      // objects nested in one another
constexpr int MAX_SCENE_OBJECTS = 10000;  // objects and templates, prefab copies included

// A template or prefab copy: paths that begin with its root's name (as written in its file)
// are resolved inside it.
struct Scope {
    std::string anchor;
    GameObject* root = nullptr;
};
using Scopes = std::vector<Scope>;  // innermost last

// Where a part of the scene was written: the file, the part's JSON pointer, its scopes.
struct Source {
    const JsonDocument* doc = nullptr;
    std::string pointer;
    Scopes scopes;
    Source At(const std::string& key) const;
    Source At(size_t index) const;
};

class SceneBuild {
  public:
    SceneBuild(const ContentSettings& settings, Scene& scene);
    std::vector<Fault> Run(const std::string& file, const std::string& expectedName);

  private:
    struct Entry {
        GameObject* object;
        const nlohmann::json* json;
        Source source;
    };
    struct PendingFields {
        Behaviour* behaviour;
        const TypeInfo* type;
        Entry entry;
    };

    // Pass 1 (scene_build_objects.cpp).
    void BuildList(const JsonDocument& doc, const char* key, bool templates);
    GameObject* BuildObject(const nlohmann::json& node, const Source& source, GameObject* parent,
                            bool isTemplate, bool opensScope);
    GameObject* BuildInstance(const nlohmann::json& node, const Source& source, GameObject* parent,
                              bool isTemplate);
    bool WithinLimits(const Source& source, GameObject* parent);
    std::string ReadName(const nlohmann::json& node, const Source& source, GameObject* parent);
    void ReadTransform(const nlohmann::json& node, const Source& source, GameObject& object);
    void AddParts(const nlohmann::json& node, const Source& source, GameObject& object);
    const JsonDocument* LoadPrefab(const std::string& file, const Source& at, GameObject* parent);
    // Passes 2 to 4 (scene_build_parts.cpp).
    void CreateBehaviours();
    void RunReaders();
    void ReadFields();
    void CheckAssets(const PendingFields& pending, const FieldInfo& field, const Source& at);
    void ReportUnknownType(const Entry& entry, const std::string& type);
    // Object paths (scene_build_paths.cpp).
    ReadContext ContextFor(const Scopes& scopes);
    GameObject* Resolve(const std::string& path, const Scopes& scopes);
    void ReportAmbiguity(const Source& at, GameObject* object, const std::string& field);

    void Add(const Source& at, GameObject* object, std::string field, std::string message);

    const ContentSettings& settings;
    Scene& scene;
    SvgSizes svgSizes;
    LateFiles lateFiles;
    std::vector<Fault> faults;
    std::vector<std::unique_ptr<JsonDocument>> documents;
    std::map<std::string, const JsonDocument*> prefabs;
    std::vector<std::string> openPrefabs;  // being copied in, to refuse a prefab in itself
    std::vector<Entry> entries;            // component entries in hierarchy order
    std::vector<Entry> readerEntries;      // those that are not behaviours
    std::vector<PendingFields> pendingFields;
    std::vector<std::pair<std::string, size_t>> ambiguous;  // paths naming more than one object
    int objectCount = 0;
    bool tooManyObjects = false;  // said once
};

// "clips/0/events/1/method" of a component entry as a field name:
// "Animator.clips[0].events[1].method".
std::string FieldName(const std::string& type, const std::string& keyPath);

}  // namespace velmora
