#pragma once
// Builds a scene from its file in content/scenes: objects, templates, prefabs, components and
// behaviour fields, references resolved once the whole tree exists. The format is in
// docs/content.md.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/fault.h"

namespace velmora {

class Scene;

// What every scene of a content folder shares.
struct ContentSettings {
    std::filesystem::path contentDir;
    std::vector<std::string> sortingLayers;  // back to front
    std::filesystem::path ScenesDir() const { return contentDir / "scenes"; }
};

// Fills scene from file (relative to content/scenes), whose "name" must be expectedName.
// Returns every fault found; the scene is complete only when there is none. Runs no hook.
std::vector<Fault> LoadSceneFile(const ContentSettings& settings, const std::string& file,
                                 const std::string& expectedName, Scene& scene);

}  // namespace velmora
