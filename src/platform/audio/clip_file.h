#pragma once
// Finds a clip's file below the content root and reads it whole.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct ClipFile {
    std::string fullPath;  // the root joined with the clip's path, for messages
    std::vector<uint8_t> bytes;
    std::string error;  // "<file>: <what was wrong>", empty when the file was read
    bool Ok() const { return error.empty(); }
};

// The path must be relative and stay inside the root (content names no file elsewhere).
ClipFile ReadClipFile(const std::filesystem::path& root, const std::string& path);

}  // namespace velmora
