#pragma once
// Where the front end meets the content loader: the scene list, sorting layers and font of a
// content folder, and the check that reports every fault in it (the string tables too).
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace velmora {

class Engine;

struct GameContent {
    std::string error;     // why the game cannot start on this content; empty when it can
    std::string fontFile;  // content-relative; empty for the renderer's default
};

// Gives the engine the content's scene list; faults that leave the game playable are logged.
GameContent LoadGameContent(const std::filesystem::path& contentDir, Engine& engine);
// Every fault of the content folder, scenes and cross-promotion offers, one a line
// ("file:line: object: field: message"); none when the content is sound. keysNamed, when given,
// gets the string keys the scenes name.
std::vector<std::string> ContentFaults(const std::filesystem::path& contentDir,
                                       std::set<std::string>* keysNamed = nullptr);
// Reports every fault of the content to out, one per line; the exit status: 0 for none, else 1.
int CheckGameContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace velmora
