#pragma once
// A fresh folder of one test's own under the system's temporary folder, removed with everything
// in it when the object goes (even where a test took its permissions away).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

class TempDir {
  public:
    // The folder's name starts with "velmora-<purpose>-"; throws when it cannot be made.
    explicit TempDir(const std::string& purpose = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    // Writes the bytes (or text) to a file below the folder, making folders on the way.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void Write(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path;
};

}  // namespace velmora::test
