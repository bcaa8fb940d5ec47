// Object paths: "Canvas/Bar/Fill", names from a root down, resolved once every object exists.
#include "platform/content/scene_build.h"

namespace velmora {
namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

}  // namespace

// Every object the path names: the innermost scope whose anchor is the first name, else the
// scene's roots; then down by names. More than one is remembered as an ambiguity.
GameObject* SceneBuild::Resolve(const std::string& path, const Scopes& scopes) {
    std::vector<std::string> parts = Split(path);
    std::vector<GameObject*> found;
    for (auto scope = scopes.rbegin(); scope != scopes.rend() && found.empty(); ++scope)
        if (scope->anchor == parts[0]) found.push_back(scope->root);
    if (found.empty())
        for (auto& root : scene.Roots())
            if (root->Name() == parts[0]) found.push_back(root.get());
    for (size_t i = 1; i < parts.size() && !found.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* o : found)
            for (auto& child : o->Children())
                if (child->Name() == parts[i]) next.push_back(child.get());
        found = std::move(next);
    }
    if (found.size() > 1) ambiguous.push_back({path, found.size()});
    return found.empty() ? nullptr : found.front();
}

ReadContext SceneBuild::ContextFor(const Scopes& scopes) {
    ReadContext context;
    context.resolve.findObject = [this, scopes](const std::string& path) {
        return Resolve(path, scopes);
    };
    context.resolve.findTemplate = [this](const std::string& name) {
        return scene.FindTemplate(name);
    };
    context.contentDir = settings.contentDir;
    context.sortingLayers = &settings.sortingLayers;
    context.svgSizes = &svgSizes;
    context.lateFiles = &lateFiles;
    return context;
}

void SceneBuild::ReportAmbiguity(const Source& at, GameObject* object, const std::string& field) {
    for (auto& [path, count] : ambiguous)
        Add(at, object, field,
            "the path \"" + path + "\" names " + std::to_string(count) + " objects");
    ambiguous.clear();
}

}  // namespace velmora
