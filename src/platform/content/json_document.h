#pragma once
// A JSON file of the content (comments allowed), with the line of every value for messages.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/fault.h"
#include "platform/content/json_line_map.h"

namespace velmora {

struct JsonDocument {
    std::string file;  // the path as opened, used in messages
    nlohmann::json root;
    JsonLineMap lines;

    // A fault at the value the pointer names (or its nearest ancestor).
    Fault FaultAt(const std::string& pointer, std::string object, std::string field,
                  std::string message) const;
};

// Reads and parses a file; on failure adds the fault (unreadable, or malformed with line and
// column) and returns nullptr.
std::unique_ptr<JsonDocument> ReadJsonDocument(const std::filesystem::path& path,
                                               std::vector<Fault>& faults);
// The same from text already in memory; file names it in messages.
std::unique_ptr<JsonDocument> ParseJsonDocument(const std::string& text, const std::string& file,
                                                std::vector<Fault>& faults);

}  // namespace velmora
