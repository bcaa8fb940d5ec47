#pragma once
// Where each value of a JSON document stands. nlohmann keeps no positions, so a small scan of the
// text (which skips comments and strings as the parser does) maps every JSON pointer,
// "/objects/0/components/1/sprite", to its line; every content fault is reported with one.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/core/json_pointer.h"

namespace velmora {

class JsonLineMap {
  public:
    // Scans a document the parser has accepted; on other text it maps what it got through.
    static JsonLineMap Scan(std::string_view text);
    // The 1-based line of the value at pointer (of its key, for an object member); a pointer not
    // in the document gives the line of its nearest ancestor.
    int LineOf(std::string_view pointer) const;
    // The 1-based line and column of a byte offset of the text.
    static std::pair<int, int> Position(std::string_view text, size_t offset);

  private:
    std::unordered_map<std::string, int> lines;
};

}  // namespace velmora
