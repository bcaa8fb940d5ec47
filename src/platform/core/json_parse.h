#pragma once
// Parses JSON text (comments allowed) without letting any of the library's exceptions out: a
// malformed document and a number beyond the double range ("1e999") both come back as a reason
// and the byte where the parser stopped, so readers can name the line and column.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct JsonParseFailure {
    size_t offset = 0;   // 0-based byte of the text where the parser stopped
    std::string reason;  // "number overflow parsing '1e999'", "syntax error while parsing ..."
};

// Fills out and returns nothing, or returns why the text is not JSON.
std::optional<JsonParseFailure> ParseJsonText(std::string_view text, nlohmann::json& out);

// The 1-based line and column of a byte offset of the text.
std::pair<int, int> TextPosition(std::string_view text, size_t offset);

}  // namespace velmora
