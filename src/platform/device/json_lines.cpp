/*
 * Parses JSON through nlohmann's event interface while noting the line of each value. The parser
 * reads through TrackingIterator, which reports each character it looks at to a LineTracker;
 * LineSax receives the parser's events, builds the document and takes the current line from that
 * same tracker. All iterators and the handler must therefore share one tracker, which has to live
 * until the parse and its error message are done.
 */
#include "platform/device/json_lines.h"

#include <iterator>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

// Follows the parser through the text: the line of the last token character it read. (The
// parser's own position counts a newline it read ahead, which points one line too far.)
struct LineTracker {
    // The first character whose newline has not been counted yet; it must point at the start of
    // the text before parsing begins.
    const char* scanned = nullptr;
    int line = 1;
    int tokenLine = 1;

    // Counts the newlines before this character, not the character itself, and reading the same
    // place again adds nothing. In "1\n}" the parser must read the newline to know the number has
    // ended; tokenLine stays at 1 because whitespace never moves it, and becomes 2 at the brace.
    void See(const char* at) {
        for (; scanned < at; ++scanned) {
            if (*scanned == '\n') ++line;
        }
        const char c = *at;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') tokenLine = line;
    }
};

// A character iterator that tells the tracker what the parser reads.
class TrackingIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, LineTracker* tracker) : at(at), tracker(tracker) {}
    reference operator*() const {
        tracker->See(at);
        return *at;
    }
    TrackingIterator& operator++() {
        ++at;
        return *this;
    }
    TrackingIterator operator++(int) {
        auto copy = *this;
        ++at;
        return copy;
    }
    // Only the position counts, so the parser can compare against the end iterator, which is never
    // read.
    bool operator==(const TrackingIterator& other) const { return at == other.at; }

  private:
    const char* at;
    LineTracker* tracker;
};

// Builds the document and its line map from the parser's events.
class LineSax {
  public:
    explicit LineSax(LineTracker& tracker) : tracker(tracker) {}

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(json::number_integer_t value) { return Place(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Place(value); }
    bool number_float(json::number_float_t value, const std::string&) { return Place(value); }
    bool string(std::string& value) { return Place(value); }
    bool binary(json::binary_t& value) { return Place(json::binary(value)); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        open.back().key = name;
        // Saved now because the value may start on a later line, where tokenLine will have moved
        // on.
        keyLine = tracker.tokenLine;
        return true;
    }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        // Keeps the message for ParseJsonWithLines; returning false stops the parse and makes
        // sax_parse return false.
        error = ex.what();
        return false;
    }

    JsonWithLines result;
    std::string error;

  private:
    // A container whose end has not been read yet. The node pointer stays valid because a parent
    // gets no new child until the open one is closed, so its array can't reallocate underneath;
    // key is the member name read last and is unused for arrays.
    struct OpenContainer {
        json* node;
        std::string pointer;
        std::string key;
    };

    // Puts a value in its place below the innermost open container, or at the root if none is
    // open, and returns where it now lives along with its JSON pointer.
    std::pair<json*, std::string> Insert(json value) {
        if (open.empty()) {
            result.value = std::move(value);
            result.lines[""] = tracker.tokenLine;
            return {&result.value, ""};
        }
        OpenContainer& parent = open.back();
        if (parent.node->is_array()) {
            // The size before the push is the index of the new element: with two elements present,
            // the third gets index 2.
            auto pointer = ChildPointer(parent.pointer, parent.node->size());
            parent.node->push_back(std::move(value));
            result.lines[pointer] = tracker.tokenLine;
            return {&parent.node->back(), pointer};
        }
        auto pointer = ChildPointer(parent.pointer, parent.key);
        json& slot = (*parent.node)[parent.key];
        slot = std::move(value);
        // No other key can come between a key and its value, so keyLine still belongs to this
        // member. A repeated key overwrites both the earlier value and its line.
        result.lines[pointer] = keyLine;
        return {&slot, pointer};
    }
    bool Place(json value) {
        Insert(std::move(value));
        return true;
    }
    bool Open(json container) {
        // The container goes into the document while still empty, and its children are then added
        // in place through the returned node.
        auto [node, pointer] = Insert(std::move(container));
        open.push_back({node, pointer, ""});
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    LineTracker& tracker;
    std::vector<OpenContainer> open;
    int keyLine = 1;
};

// nlohmann's message reads "[json.exception...] parse error at line L, column C: what";
// keep the what and put our own line before it.
std::string DescribeParseError(const std::string& message, const LineTracker& tracker) {
    std::string what = message;
    if (const auto column = message.find(", column "); column != std::string::npos) {
        const auto colon = message.find(": ", column);
        if (colon != std::string::npos) what = message.substr(colon + 2);
    } else if (const auto bracket = message.find("] "); bracket != std::string::npos) {
        what = message.substr(bracket + 2);
    }
    return "line " + std::to_string(tracker.tokenLine) + ": " + what;
}

}  // namespace

int JsonWithLines::LineOf(const std::string& pointer) const { return NearestLine(lines, pointer); }

DeviceResult<JsonWithLines> ParseJsonWithLines(std::string_view text) {
    LineTracker tracker;
    tracker.scanned = text.data();
    LineSax sax(tracker);
    const TrackingIterator first(text.data(), &tracker);
    const TrackingIterator last(text.data() + text.size(), &tracker);
    // The parser also demands that nothing but whitespace follows the value, so trailing text ends
    // up here as an error too.
    if (!json::sax_parse(first, last, &sax)) {
        return DeviceResult<JsonWithLines>::Fail(DescribeParseError(sax.error, tracker));
    }
    return DeviceResult<JsonWithLines>::Ok(std::move(sax.result));
}

}  // namespace velmora
