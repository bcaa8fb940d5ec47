/*
 * Turns JSON text into a parsed tree with a line map, or into one fault and nullptr. Reading a
 * file only fetches the text and passes it to the parsing function, so both report malformed JSON
 * alike. FaultAt later looks up a pointer in the map to give a fault its line.
 */
#include "platform/content/json_document.h"

#include <fstream>
#include <sstream>

#include "platform/core/json_parse.h"

namespace velmora {

Fault JsonDocument::FaultAt(const std::string& pointer, std::string object, std::string field,
                            std::string message) const {
    return {
        file, lines.LineOf(pointer), 0, std::move(object), std::move(field), std::move(message)};
}

std::unique_ptr<JsonDocument> ReadJsonDocument(const std::filesystem::path& path,
                                               std::vector<Fault>& faults) {
    // Binary mode leaves the bytes untranslated, so parser offsets count the bytes of the file.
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
    if (auto failure = ParseJsonText(text, doc->root)) {
        auto [line, column] = TextPosition(text, failure->offset);
        faults.push_back({file, line, column, "", "", "malformed JSON: " + failure->reason});
        return nullptr;
    }
    // Scanned only after the parser has accepted the text, since the scan does not report errors
    // itself.
    doc->lines = JsonLineMap::Scan(text);
    return doc;
}

}  // namespace velmora
