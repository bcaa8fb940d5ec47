#pragma once
// A content folder for one test: a copy of the fixture content in tests/platform/content/data,
// where a test writes the files it needs; removed when the test ends.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/fault.h"
#include "support/temp_dir.h"

namespace velmora::testing {

class ContentDir {
  public:
    ContentDir();

    const std::filesystem::path& Path() const { return dir.Path(); }
    // Writes text to a content-relative file, making its folders.
    void Write(const std::string& relative, const std::string& text) const;
    void Remove(const std::string& relative) const;
    // A fault as the check prints it, the file given relative to the content folder.
    std::string Describe(const Fault& fault) const;
    std::vector<std::string> Describe(const std::vector<Fault>& faults) const;

  private:
    test::TempDir dir{"content"};
};

// A scene list of one scene, "Room" in room.scene.json, on the fixture's sorting layers.
std::string OneSceneList();

}  // namespace velmora::testing
