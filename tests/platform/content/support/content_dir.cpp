#include "support/content_dir.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace velmora::testing {
namespace {

std::atomic<int> counter{0};

}  // namespace

ContentDir::ContentDir() {
    root = std::filesystem::temp_directory_path() /
           ("velmora-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    std::filesystem::copy(
        std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/platform/content/data/content", root,
        std::filesystem::copy_options::recursive);
}

ContentDir::~ContentDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void ContentDir::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ContentDir::Remove(const std::string& relative) const {
    std::filesystem::remove(root / relative);
}

std::string ContentDir::Describe(const Fault& fault) const {
    Fault shown = fault;
    std::string prefix = root.generic_string() + "/";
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
