/*
 * Gives a test its own recursive copy of the fixture content, so that its writes and removals
 * leave the source tree alone, and prints faults with paths relative to that copy.
 */
#include "support/content_dir.h"

namespace velmora::testing {

ContentDir::ContentDir() {
    std::filesystem::copy(
        std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/platform/content/data/content",
        dir.Path(), std::filesystem::copy_options::recursive);
}

void ContentDir::Write(const std::string& relative, const std::string& text) const {
    dir.Write(relative, text);
}

void ContentDir::Remove(const std::string& relative) const {
    std::filesystem::remove(dir / relative);
}

std::string ContentDir::Describe(const Fault& fault) const {
    Fault shown = fault;
    std::string prefix = dir.Path().generic_string() + "/";
    // Searching from position 0 matches the prefix only at the start of the path, so a file
    // outside the folder keeps its full name.
    if (shown.file.rfind(prefix, 0) == 0) shown.file = shown.file.substr(prefix.size());
    return shown.ToString();
}

std::vector<std::string> ContentDir::Describe(const std::vector<Fault>& faults) const {
    std::vector<std::string> out;
    for (const Fault& f : faults) out.push_back(Describe(f));
    return out;
}

std::string OneSceneList() {
    return R"({"sortingLayers": ["Background", "Default", "Feet", "Ui"],
 "scenes": [{"name": "Room", "file": "room.scene.json"}]})";
}

}  // namespace velmora::testing
