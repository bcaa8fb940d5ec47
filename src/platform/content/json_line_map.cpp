/*
 * Walks JSON text once by recursive descent and records the line of each value under its JSON
 * pointer. Value picks the routine for an object, array, string or plain token, and the first two
 * call Value again for what they hold. All of them share one read position and one line counter,
 * so whatever steps over a newline must count it. The scan judges nothing: on text it cannot
 * follow it stops and keeps the lines found so far.
 */
#include "platform/content/json_line_map.h"

#include "platform/core/json_parse.h"

namespace velmora {
namespace {

// Deeper documents are not content; the scan stops there rather than recurse without end.
constexpr int MAX_DEPTH = 256;

class Scanner {
  public:
    Scanner(std::string_view text, std::unordered_map<std::string, int>& lines)
        : text(text), lines(lines) {}

    void Value(const std::string& pointer, int depth) {
        SkipSpace();
        // A value past the limit is left unread, so the callers find neither a comma nor their
        // closing bracket and the whole scan unwinds. Later values stay unmapped.
        if (AtEnd() || depth > MAX_DEPTH) return;
        lines.emplace(pointer, line);
        char c = text[at];
        if (c == '{') return Object(pointer, depth);
        if (c == '[') return Array(pointer, depth);
        // Called only to move past the token; the text itself is not needed.
        if (c == '"') return static_cast<void>(String());
        while (!AtEnd() && !IsDelimiter(text[at])) ++at;
    }

  private:
    void Object(const std::string& pointer, int depth) {
        ++at;
        while (true) {
            SkipSpace();
            if (AtEnd() || text[at] == '}') break;
            if (text[at] != '"') return;
            // Taken before String(), which moves the line counter on if the token holds a raw
            // newline.
            int keyLine = line;
            std::string child = ChildPointer(pointer, String());
            lines.emplace(child, keyLine);
            SkipSpace();
            if (AtEnd() || text[at] != ':') return;
            ++at;
            Value(child, depth + 1);
            SkipSpace();
            if (AtEnd() || text[at] != ',') break;
            ++at;
        }
        if (!AtEnd() && text[at] == '}') ++at;
    }

    void Array(const std::string& pointer, int depth) {
        ++at;
        for (size_t index = 0;; ++index) {
            SkipSpace();
            if (AtEnd() || text[at] == ']') break;
            size_t before = at;
            Value(ChildPointer(pointer, index), depth + 1);
            SkipSpace();
            // An element that consumed nothing, as in "[,", ends the array instead of being
            // counted.
            if (AtEnd() || text[at] != ',' || at == before) break;
            ++at;
        }
        if (!AtEnd() && text[at] == ']') ++at;
    }

    // Reads a string token and returns its text with the simple escapes undone.
    std::string String() {
        std::string out;
        ++at;
        while (!AtEnd() && text[at] != '"') {
            char c = text[at++];
            if (c == '\n') ++line;
            // A backslash that ends the text has nothing to escape and is kept as it is.
            if (c != '\\' || AtEnd()) {
                out += c;
                continue;
            }
            char e = text[at++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u':
                    // The hex digits that follow are copied by the loop as ordinary characters.
                    out += "\\u";
                    break;  // names in content are plain text
                default:
                    out += e;
            }
        }
        if (!AtEnd()) ++at;
        return out;
    }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = text[at];
            if (c == '\n') {
                // Line comments stop in front of their newline, so it is counted here on the next
                // round.
                ++line, ++at;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at;
            } else if (text.substr(at, 2) == "//") {
                while (!AtEnd() && text[at] != '\n') ++at;
            } else if (text.substr(at, 2) == "/*") {
                at += 2;
                while (!AtEnd() && text.substr(at, 2) != "*/") line += text[at++] == '\n';
                at = AtEnd() ? at : at + 2;
            } else {
                return;
            }
        }
    }

    static bool IsDelimiter(char c) {
        // The slash ends a number or literal that has a comment right behind it, as in "5//x".
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\r' ||
               c == '\n' || c == '/';
    }
    bool AtEnd() const { return at >= text.size(); }

    std::string_view text;
    std::unordered_map<std::string, int>& lines;
    size_t at = 0;
    int line = 1;
};

}  // namespace

JsonLineMap JsonLineMap::Scan(std::string_view text) {
    JsonLineMap map;
    Scanner(text, map.lines).Value("", 0);
    return map;
}

int JsonLineMap::LineOf(std::string_view pointer) const { return NearestLine(lines, pointer); }

std::pair<int, int> JsonLineMap::Position(std::string_view text, size_t offset) {
    return TextPosition(text, offset);
}

}  // namespace velmora
