#pragma once
// The scene list, content/scenes/scenes.json: the sorting layers, the font, and the ordered
// scenes (a scene's number is its place in the list).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/fault.h"
#include "platform/content/scene_loader.h"

namespace velmora {

struct SceneListEntry {
    std::string name;
    std::string file;  // relative to content/scenes
    int line = 0;      // in scenes.json
    // The scenes a direct load from this one can reach, whose art is made ahead while it plays.
    std::vector<std::string> leadsTo;
};

struct SceneList {
    std::string file;  // scenes.json as opened
    ContentSettings settings;
    std::string font;  // content-relative; empty when not given
    int fontLine = 0;
    std::vector<SceneListEntry> scenes;
};

// Reads the list. A list that cannot be used as it stands (unreadable, no layers, an entry
// without its name or file, two scenes of one name) gives nullopt: numbering by a half-read list
// would send the game to the wrong scene. Every fault found is added.
std::optional<SceneList> ReadSceneList(const std::filesystem::path& contentDir,
                                       std::vector<Fault>& faults);
// Faults for scene files and the font file the list names but the content lacks.
void CheckListedFiles(const SceneList& list, std::vector<Fault>& faults);

}  // namespace velmora
