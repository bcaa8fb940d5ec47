#pragma once
// Gives the engine the game's content: the sorting layers and one scene builder per entry of
// content/scenes/scenes.json. A builder reads its scene file each time the scene is loaded; a
// scene with any fault does not load (its faults go to the log, the game stays where it was).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/fault.h"

namespace velmora {

class Engine;

struct ContentSetup {
    // False when the scene list could not be used; the engine was left as it was.
    bool installed = false;
    // Faults of the list itself and missing scene or font files; scene files are read later.
    std::vector<Fault> faults;
    // The font every text is drawn with, content-relative ("" when the list names none).
    std::string fontFile;
};

ContentSetup LoadContent(const std::filesystem::path& contentDir, Engine& engine);

}  // namespace velmora
