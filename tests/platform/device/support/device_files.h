#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace velmora::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

  private:
    std::filesystem::path path;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> Bytes(const std::string& text);

// Whether some log line of the subsystem at the level contains every one of the parts.
bool LogHas(LogLevel level, const std::string& subsystem, const std::vector<std::string>& parts);

}  // namespace velmora::test
