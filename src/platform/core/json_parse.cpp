#include "platform/core/json_parse.h"

namespace velmora {
namespace {

using nlohmann::json;

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error while parsing object - unexpected '}'; expected string literal": keep the reason,
// our own line and column go in front of it.
std::string Reason(const std::string& what) {
    size_t column = what.find(", column ");
    if (column != std::string::npos) {
        size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// The library's document builder, except that a failure is kept with its position instead of
// thrown: an out-of-range number reaches the builder as an out_of_range exception, which
// json::parse would throw past its parse_error handlers.
class DocumentBuilder {
  public:
    explicit DocumentBuilder(json& out) : builder(out, false) {}

    bool null() { return builder.null(); }
    bool boolean(bool v) { return builder.boolean(v); }
    bool number_integer(json::number_integer_t v) { return builder.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return builder.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) {
        return builder.number_float(v, s);
    }
    bool string(std::string& v) { return builder.string(v); }
    bool binary(json::binary_t& v) { return builder.binary(v); }
    bool start_object(std::size_t n) { return builder.start_object(n); }
    bool key(std::string& v) { return builder.key(v); }
    bool end_object() { return builder.end_object(); }
    bool start_array(std::size_t n) { return builder.start_array(n); }
    bool end_array() { return builder.end_array(); }
    // position counts the bytes read: a syntax error is at the last of them, a number out of
    // range at the start of its token.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) {
        bool wholeToken = dynamic_cast<const nlohmann::detail::out_of_range*>(&e) != nullptr;
        size_t back = wholeToken ? token.size() : 1;
        failure = JsonParseFailure{position > back ? position - back : 0, Reason(e.what())};
        return false;
    }

    std::optional<JsonParseFailure> failure;

  private:
    nlohmann::detail::json_sax_dom_parser<json> builder;
};

}  // namespace

std::optional<JsonParseFailure> ParseJsonText(std::string_view text, json& out) {
    DocumentBuilder builder(out);
    bool ok = json::sax_parse(text, &builder, json::input_format_t::json, true, true);
    if (ok) return std::nullopt;
    out = json();
    if (builder.failure) return builder.failure;
    return JsonParseFailure{text.size(), "the document ends early"};
}

std::pair<int, int> TextPosition(std::string_view text, size_t offset) {
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line, column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace velmora
