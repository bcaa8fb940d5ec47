#pragma once
// Content that arrives after the game has started. The browser build sends its sounds in a
// second download that the page fetches once the game runs; the first download carries
// "late_files.txt" at the content root, one path a line (relative to the root), naming what is
// still on its way. The desktop's content has no such list: nothing is late there.
#include <filesystem>
#include <set>
#include <string>

namespace velmora {

class LateFiles {
  public:
    static constexpr const char* LIST_NAME = "late_files.txt";

    // Reads the root's list; no list (the desktop) is an empty one.
    explicit LateFiles(std::filesystem::path contentRoot);

    // True while the path is in the list and its file is not there yet.
    bool Awaited(const std::string& path) const;

  private:
    std::filesystem::path root;
    std::set<std::string> listed;
};

}  // namespace velmora
