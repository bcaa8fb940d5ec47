#include "platform/content/json_document.h"

#include <fstream>
#include <sstream>

namespace velmora {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error while parsing object - unexpected '}'; expected string literal": keep the reason,
// our own line and column go in front of it.
std::string ParseReason(const std::string& what) {
    size_t column = what.find(", column ");
    if (column != std::string::npos) {
        size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

Fault JsonDocument::FaultAt(const std::string& pointer, std::string object, std::string field,
                            std::string message) const {
    return {
        file, lines.LineOf(pointer), 0, std::move(object), std::move(field), std::move(message)};
}

std::unique_ptr<JsonDocument> ReadJsonDocument(const std::filesystem::path& path,
                                               std::vector<Fault>& faults) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        faults.push_back({path.generic_string(), 0, 0, "", "", "cannot read the file"});
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonDocument(text.str(), path.generic_string(), faults);
}

std::unique_ptr<JsonDocument> ParseJsonDocument(const std::string& text, const std::string& file,
                                                std::vector<Fault>& faults) {
    auto doc = std::make_unique<JsonDocument>();
    doc->file = file;
    try {
        doc->root = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the character the parser stopped on.
        auto [line, column] = JsonLineMap::Position(text, e.byte > 0 ? e.byte - 1 : 0);
        faults.push_back({file, line, column, "", "", "malformed JSON: " + ParseReason(e.what())});
        return nullptr;
    }
    doc->lines = JsonLineMap::Scan(text);
    return doc;
}

}  // namespace velmora
