#pragma once
// Where the front end meets the content loader: the scene list, sorting layers and build
// settings of a content folder, and the check that reports every fault in it.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace velmora {

class Engine;

// Gives the engine the content's scene list; an error message, empty on success.
std::string LoadGameContent(const std::filesystem::path& contentDir, Engine& engine);
// Reports every fault of the content to out; the exit status: 0 when there is none, else 1.
int CheckGameContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace velmora
