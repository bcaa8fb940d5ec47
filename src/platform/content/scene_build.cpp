/*
 * Drives the build of one scene: opens the file, checks its top level, then runs the passes in
 * order. Each pass leaves its work in members that the next ones read, and faults are added to one
 * list, so most mistakes do not end the build. Only an unreadable file or a root that is not an
 * object returns early. A SceneBuild serves a single load, and LoadSceneFile makes a new one for
 * each call.
 */
#include "platform/content/scene_build.h"

#include <algorithm>

namespace velmora {

Source Source::At(const std::string& key) const {
    return {doc, ChildPointer(pointer, key), scopes};
}
Source Source::At(size_t index) const { return {doc, ChildPointer(pointer, index), scopes}; }

std::string FieldName(const std::string& type, const std::string& keyPath) {
    std::string out = type;
    for (size_t start = 0; start < keyPath.size();) {
        // Without another slash, find gives npos and min turns it into the length, so the last
        // part runs to the end.
        size_t slash = std::min(keyPath.find('/', start), keyPath.size());
        std::string part = keyPath.substr(start, slash - start);
        bool index = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        // A part of digits only becomes an index, and the dot is left out at the start: an empty
        // type with "a/1" gives "a[1]".
        out += index ? "[" + part + "]" : (out.empty() ? "" : ".") + part;
        start = slash + 1;
    }
    return out;
}

SceneBuild::SceneBuild(const ContentSettings& settings, Scene& scene)
    : settings(settings),
      scene(scene),
      svgSizes(settings.contentDir),
      lateFiles(settings.contentDir) {}

void SceneBuild::Add(const Source& at, GameObject* object, std::string field, std::string message) {
    faults.push_back(at.doc->FaultAt(at.pointer, object ? object->Path() : std::string(),
                                     std::move(field), std::move(message)));
}

std::vector<Fault> SceneBuild::Run(const std::string& file, const std::string& expectedName) {
    auto doc = ReadJsonDocument(settings.ScenesDir() / file, faults);
    if (!doc) return faults;
    // The document stays in the documents member until the build ends, because queued entries
    // point into its JSON. This local hides the scene member, which is the one being filled.
    const JsonDocument& scene = *documents.emplace_back(std::move(doc));
    Source top{&scene, "", {}};
    if (!scene.root.is_object()) {
        Add(top, nullptr, "", "a scene file holds an object with \"name\" and \"objects\"");
        return faults;
    }
    for (auto& [key, value] : scene.root.items())
        if (key != "name" && key != "objects" && key != "templates")
            Add(top.At(key), nullptr, key, "unknown key");
    auto name = scene.root.find("name");
    if (name == scene.root.end() || !name->is_string()) {
        Add(top.At("name"), nullptr, "name", "expected the scene's name");
    } else if (name->get<std::string>() != expectedName) {
        // A wrong name is only reported; the objects are still built so their faults show in the
        // same run.
        Add(top.At("name"), nullptr, "name",
            "the file names its scene \"" + name->get<std::string>() + "\", the scene list \"" +
                expectedName + "\"");
    }
    BuildList(scene, "objects", false);
    BuildList(scene, "templates", true);
    CreateBehaviours();
    RunReaders();
    ReadFields();
    return faults;
}

std::vector<Fault> LoadSceneFile(const ContentSettings& settings, const std::string& file,
                                 const std::string& expectedName, Scene& scene) {
    return SceneBuild(settings, scene).Run(file, expectedName);
}

}  // namespace velmora
