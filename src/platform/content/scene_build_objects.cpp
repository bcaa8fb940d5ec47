// Pass 1 of a scene build: the object tree and the templates, prefabs copied in place.
#include "platform/content/scene_build.h"

namespace velmora {
namespace {

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// A number for a uniform scale, or [x, y] / [x, y, z] with z = 1 when left out.
std::string ReadScale(const nlohmann::json& j, Vec3& scale) {
    if (j.is_number()) {
        // Checked before the conversion, so a number that FloatProblem refuses never reaches the
        // scale.
        if (std::string problem = FloatProblem(j); !problem.empty()) return problem;
        float s = j.get<float>();
        scale = {s, s, s};
        return {};
    }
    // Set before reading, so two numbers leave it alone: 2 gives (2, 2, 2), while [2, 3] gives (2,
    // 3, 1). The read fills x, y and z through a pointer to x, so these must stay adjacent in
    // Vec3.
    scale.z = 1;
    if (!ReadFloats(j, &scale.x, 2, 3).empty()) return "expected a number, [x, y] or [x, y, z]";
    return {};
}

}  // namespace

void SceneBuild::BuildList(const JsonDocument& doc, const char* key, bool templates) {
    Source source{&doc, ChildPointer("", key), {}};
    auto list = doc.root.find(key);
    // A scene without this list is accepted.
    if (list == doc.root.end()) return;
    if (!list->is_array()) return Add(source, nullptr, key, "expected an array of objects");
    for (size_t i = 0; i < list->size(); ++i)
        BuildObject((*list)[i], source.At(i), nullptr, templates, false);
}

// Builds one node and, through AddParts, everything below it. A node that cannot be built gives
// nullptr and loses its subtree, while the caller goes on with its siblings.
GameObject* SceneBuild::BuildObject(const nlohmann::json& node, const Source& source,
                                    GameObject* parent, bool isTemplate, bool opensScope) {
    if (!node.is_object()) {
        Add(source, parent, "", "expected an object");
        return nullptr;
    }
    if (!WithinLimits(source, parent)) return nullptr;
    // BuildInstance comes back here with the prefab's root node, so an instance is counted once,
    // by the object it ends up creating.
    if (node.contains("prefab")) return BuildInstance(node, source, parent, isTemplate);
    ++objectCount;
    std::string name = ReadName(node, source, parent);
    // Only the root is created as a template; AddParts passes false for the children, which belong
    // to it through their parent.
    GameObject* object =
        isTemplate && !parent ? scene.CreateTemplate(name) : scene.CreateObject(name, parent);
    for (auto& [key, value] : node.items())
        if (!IsOneOf(key, {"name", "tag", "active", "position", "scale", "components", "children"}))
            Add(source.At(key), object, key, "unknown key");
    // A template or a prefab copy is a scope of its own: its parts name each other from its root.
    Source inside = source;
    // Added to a copy of the source, so the scope reaches this object's parts and not its
    // siblings. It holds the name from this node, even if an instance renames the object
    // afterwards.
    if (opensScope || (isTemplate && !parent)) inside.scopes.push_back({name, object});
    ReadTransform(node, inside, *object);
    AddParts(node, inside, *object);
    return object;
}

// A scene is built by recursion and held in memory whole: objects nested deeper than a scene
// needs, or prefabs that fan out into more objects than a scene holds, stop the build at the
// object that passes the limit.
bool SceneBuild::WithinLimits(const Source& source, GameObject* parent) {
    // Counts the ancestors: a root has 0, an object with 31 is still built and one with 32 is
    // refused.
    int depth = 0;
    for (GameObject* p = parent; p; p = p->Parent()) ++depth;
    if (depth >= MAX_OBJECT_DEPTH) {
        Add(source, parent, "children",
            "objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep");
        return false;
    }
    if (objectCount >= MAX_SCENE_OBJECTS) {
        if (!tooManyObjects)
            Add(source, parent, "",
                "the scene expands to more than " + std::to_string(MAX_SCENE_OBJECTS) +
                    " objects (prefab copies included) here");
        // Each further node is refused as well, but silently, so one oversized scene does not fill
        // the log.
        tooManyObjects = true;
        return false;
    }
    return true;
}

std::string SceneBuild::ReadName(const nlohmann::json& node, const Source& source,
                                 GameObject* parent) {
    auto name = node.find("name");
    std::string text = name != node.end() && name->is_string() ? name->get<std::string>() : "";
    // The slash separates names in object paths, so a name must not contain one. After the fault
    // the object is still created under the text that was read, and its parts get checked too.
    if (text.empty() || text.find('/') != std::string::npos)
        Add(name == node.end() ? source : source.At("name"), parent, "name",
            "an object needs a name without \"/\"");
    return text;
}

void SceneBuild::ReadTransform(const nlohmann::json& node, const Source& source,
                               GameObject& object) {
    // The value passed in only fixes the type and the starting content. A missing key calls no
    // setter, which is how an instance keeps what its prefab has set; a value that fails to parse
    // is reported and not applied.
    auto read = [&](const char* key, auto value, auto apply, auto parse) {
        auto it = node.find(key);
        if (it == node.end()) return;
        if (std::string e = parse(*it, value); !e.empty())
            return Add(source.At(key), &object, key, e);
        apply(value);
    };
    // Picks the codec from the type of the value. The empty context is enough because a string, a
    // bool and a vector refer to no other object.
    auto codec = [](const nlohmann::json& j, auto& value) {
        return FieldCodec<std::decay_t<decltype(value)>>::Read(j, value, ResolveContext{});
    };
    read(
        "tag", std::string(), [&](const std::string& v) { object.SetTag(v); }, codec);
    read(
        "active", true, [&](bool v) { object.SetActive(v); }, codec);
    read(
        "position", Vec3{}, [&](Vec3 v) { object.SetLocalPosition(v); }, codec);
    read(
        "scale", Vec3{}, [&](Vec3 v) { object.SetLocalScale(v); }, ReadScale);
}

// Queues the object's components and builds its children.
void SceneBuild::AddParts(const nlohmann::json& node, const Source& source, GameObject& object) {
    // Queued before the children are built, so an object's components stand ahead of those of the
    // children listed beside them. A faulty components list does not keep the children from being
    // built.
    if (auto list = node.find("components"); list != node.end()) {
        if (!list->is_array()) {
            Add(source.At("components"), &object, "components", "expected an array of components");
        } else {
            // Each entry keeps a pointer into the document's JSON for the later passes, so that
            // tree must not be changed during the build.
            for (size_t i = 0; i < list->size(); ++i)
                entries.push_back({&object, &(*list)[i], source.At("components").At(i)});
        }
    }
    if (auto list = node.find("children"); list != node.end()) {
        if (!list->is_array())
            return Add(source.At("children"), &object, "children", "expected an array of objects");
        for (size_t i = 0; i < list->size(); ++i)
            BuildObject((*list)[i], source.At("children").At(i), &object, false, false);
    }
}

// Builds the prefab's own tree first, then applies what the instance adds on top: name, transform
// values, components and children.
GameObject* SceneBuild::BuildInstance(const nlohmann::json& node, const Source& source,
                                      GameObject* parent, bool isTemplate) {
    for (auto& [key, value] : node.items())
        if (!IsOneOf(key, {"prefab", "name", "tag", "active", "position", "scale", "components",
                           "children"}))
            Add(source.At(key), parent, key,
                "unknown key (a prefab instance may only add to the prefab)");
    // Indexing a const JSON object needs the key to exist; BuildObject has checked that before
    // calling.
    const nlohmann::json& file = node["prefab"];
    if (!file.is_string()) {
        Add(source.At("prefab"), parent, "prefab", "expected a prefab file");
        return nullptr;
    }
    const JsonDocument* prefab = LoadPrefab(file.get<std::string>(), source.At("prefab"), parent);
    if (!prefab) return nullptr;
    // Open only while the prefab's own tree is built. The same prefab may therefore stand twice
    // side by side, but not inside itself, and the children added by the instance are built after
    // it is closed.
    openPrefabs.push_back(file.get<std::string>());
    // The source starts at the root of the prefab document, so faults name that file, while the
    // surrounding scopes are carried along.
    GameObject* object =
        BuildObject(prefab->root, {prefab, "", source.scopes}, parent, isTemplate, true);
    openPrefabs.pop_back();
    if (!object) return nullptr;
    // Changes the object only, not the scope: a prefab root "Bar" placed as "LeftBar" is still
    // "Bar" in the paths written inside the prefab.
    if (node.contains("name")) object->SetName(ReadName(node, source, parent));
    // Uses the instance's source, without the prefab's scope, because these parts are written in
    // the outer file.
    ReadTransform(node, source, *object);
    AddParts(node, source, *object);
    return object;
}

const JsonDocument* SceneBuild::LoadPrefab(const std::string& file, const Source& at,
                                           GameObject* parent) {
    if (std::string bad = CheckContentPath(file); !bad.empty()) {
        Add(at, parent, "prefab", bad);
        return nullptr;
    }
    // Must come before the cache lookup: an open prefab is already cached, and the lookup would
    // hand it out to be copied into itself. Comparing the whole chain also catches a prefab that
    // returns through another one.
    for (const std::string& open : openPrefabs) {
        if (open == file) {
            Add(at, parent, "prefab", "the prefab \"" + file + "\" contains itself");
            return nullptr;
        }
    }
    if (auto it = prefabs.find(file); it != prefabs.end()) return it->second;
    std::filesystem::path path = settings.ScenesDir() / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Add(at, parent, "prefab", "no prefab file \"" + file + "\"");
        // The nullptr is cached too, so further uses of a missing or unreadable file fail without
        // a second fault.
        return prefabs[file] = nullptr;
    }
    auto doc = ReadJsonDocument(path, faults);
    // The document is owned through a unique_ptr, so this address stays valid when the vector
    // grows.
    const JsonDocument* kept = doc ? documents.emplace_back(std::move(doc)).get() : nullptr;
    return prefabs[file] = kept;
}

}  // namespace velmora
