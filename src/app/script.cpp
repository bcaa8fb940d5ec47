/*
 * Reads one line of a script into a Command or an error message. ParseLine splits the line into
 * words, takes off a leading repeat, looks the name up in the Readers table and lets the reader
 * found there check the remaining words and fill in the command. A reader reports failure as a
 * non-empty message, and the command is then dropped, so readers may leave it half filled.
 * Selectors are checked here for their form only, not for whether an object matches.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "app/selector.h"

namespace velmora {
namespace {

using Words = std::vector<std::string>;
// Reads the words after the command name into the command; an error message or empty.
using Reader = std::function<std::string(const Words&, Command&)>;

// The whole text must be one finite number: "1.5" passes, while "1.5s", "+2", " 2" and "inf" fail.
// out may have changed even when the result is false, as "1.5s" stores 1.5 first.
bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
           std::isfinite(out);
}

// Whole decimal numbers only: "2.5" fails because reading stops at the dot, and 3000000000 fails
// because it does not fit an int, rather than wrapping round.
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A day of game time is past any run; beyond it the wait's frame count no longer fits an int.
constexpr float MAX_SCRIPT_SECONDS = 86400;
// The same day in frames at the runner's 60 a second.
constexpr int MAX_SCRIPT_FRAMES = 5184000;

// Both ends are allowed, so 0 and 86400 pass. what is the word the message starts with, which lets
// wait, hold and timeout share the check.
std::string Seconds(const std::string& what, const std::string& text, float& out) {
    if (!ParseFloat(text, out) || out < 0 || out > MAX_SCRIPT_SECONDS)
        return what + " wants seconds (a number from 0 to 86400), got \"" + text + "\"";
    return {};
}

// "X,Y" in screen pixels.
bool ParsePoint(const std::string& text, Vec2& out) {
    // Splits at the first comma, so "10,20,30" fails: the rest, "20,30", is not a number.
    size_t comma = text.find(',');
    return comma != std::string::npos && ParseFloat(text.substr(0, comma), out.x) &&
           ParseFloat(text.substr(comma + 1), out.y);
}

// Decides by the first character and a comma whether a word is meant as a point: "12,40" and
// ".5,1" are, "Bar,2" is a selector. A word such as "3x,4" counts as a point too, and so gets the
// message about pixels instead of being tried as a selector.
bool LooksLikePoint(const std::string& text) {
    return !text.empty() &&
           (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' ||
            text[0] == '.') &&
           text.find(',') != std::string::npos;
}

// Fills in either the point or the selector of out. With pointAllowed false, a word like "12,40"
// is read as a selector.
std::string Target(const std::string& what, const std::string& text, ScriptTarget& out,
                   bool pointAllowed) {
    if (pointAllowed && LooksLikePoint(text)) {
        // emplace makes the point before it is read, so after a failure out holds a point that
        // must not be used.
        if (!ParsePoint(text, out.point.emplace()))
            return what + " wants X,Y in pixels, got \"" + text + "\"";
        return {};
    }
    out.selector = text;
    return CheckSelector(text);
}

// The result is empty when the count is right, so it can serve directly as a reader's answer, as
// "up" and "quit" do.
std::string Count(const Words& w, size_t want, const std::string& usage) {
    return w.size() == want ? std::string() : "usage: " + usage;
}

// A command with one word, kept as the command's text.
Reader OneWord(const std::string& usage) {
    // usage is captured by value, since the reader lives on in the static table after this call.
    return [usage](const Words& w, Command& c) {
        if (auto e = Count(w, 1, usage); !e.empty()) return e;
        c.text = w[0];
        return std::string();
    };
}

// A command with one screen point.
Reader OnePoint(const std::string& name) {
    return [name](const Words& w, Command& c) {
        if (auto e = Count(w, 1, name + " X,Y"); !e.empty()) return e;
        if (ParsePoint(w[0], c.target.point.emplace())) return std::string();
        return name + " wants X,Y in pixels, got \"" + w[0] + "\"";
    };
}

// Walks the words with i. For "drag Bar by Tip to 10,20 hold 2" there are seven words: i is 1
// after the pressed object and 3 after the part, where "to" must stand; it moves to 5 for "hold",
// and 5 + 2 == 7 shows that nothing follows the seconds.
std::string ReadDrag(const Words& w, Command& c) {
    const std::string usage = "drag SELECTOR [by CHILD] to SELECTOR|X,Y [hold SECONDS]";
    size_t i = 0;
    if (w.empty()) return "usage: " + usage;
    if (std::string e = Target("drag", w[i++], c.target, false); !e.empty()) return e;
    if (i < w.size() && w[i] == "by") {
        if (++i >= w.size()) return "usage: " + usage;
        c.by = w[i++];
        if (std::string e = CheckSelector(c.by); !e.empty()) return e;
    }
    if (i >= w.size() || w[i] != "to" || i + 1 >= w.size()) return "usage: " + usage;
    if (std::string e = Target("drag", w[i + 1], c.to, true); !e.empty()) return e;
    i += 2;
    if (i < w.size()) {
        if (w[i] != "hold" || i + 2 != w.size()) return "usage: " + usage;
        return Seconds("hold", w[i + 1], c.seconds);
    }
    return {};
}

// Only a "timeout" in the last place but one is taken off, before the condition is parsed: "scene
// == Menu timeout 5" leaves three words for the condition and sets seconds to 5.
std::string ReadUntil(const Words& w, Command& c) {
    Words tokens = w;
    c.seconds = DEFAULT_UNTIL_TIMEOUT;
    if (tokens.size() >= 2 && tokens[tokens.size() - 2] == "timeout") {
        if (std::string e = Seconds("timeout", tokens.back(), c.seconds); !e.empty()) return e;
        tokens.resize(tokens.size() - 2);
    }
    ConditionParse parse = ParseCondition(tokens);
    c.condition = parse.condition;
    return parse.error;
}

// One name covers two kinds, so this reader sets the kind itself, over the PrefSet the table
// gives.
std::string ReadPref(const Words& w, Command& c) {
    if (w.size() == 3 && w[0] == "set") {
        c.kind = CommandKind::PrefSet;
        c.text = w[1];
        if (!ParseInt(w[2], c.number)) return "pref set wants a whole number, got \"" + w[2] + "\"";
        return {};
    }
    if (w.size() == 2 && w[0] == "delete") {
        c.kind = CommandKind::PrefDelete;
        c.text = w[1];
        return {};
    }
    return "usage: pref set KEY VALUE | pref delete KEY";
}

const std::map<std::string, std::pair<CommandKind, Reader>>& Readers() {
    using K = CommandKind;
    // Built on the first call and never changed after it, so the iterator ParseLine looks up stays
    // valid.
    static const std::map<std::string, std::pair<K, Reader>> readers{
        {"wait",
         {K::Wait,
          [](const Words& w, Command& c) {
              if (auto e = Count(w, 1, "wait SECONDS"); !e.empty()) return e;
              return Seconds("wait", w[0], c.seconds);
          }}},
        {"frames",
         {K::Frames,
          [](const Words& w, Command& c) {
              if (auto e = Count(w, 1, "frames N"); !e.empty()) return e;
              if (!ParseInt(w[0], c.number) || c.number < 0 || c.number > MAX_SCRIPT_FRAMES)
                  return "frames wants a whole number from 0 to 5184000 (a day), got \"" + w[0] +
                         "\"";
              return std::string();
          }}},
        {"tap",
         {K::Tap,
          [](const Words& w, Command& c) {
              if (auto e = Count(w, 1, "tap SELECTOR|X,Y"); !e.empty()) return e;
              return Target("tap", w[0], c.target, true);
          }}},
        {"click",
         {K::Click,
          [](const Words& w, Command& c) {
              if (auto e = Count(w, 1, "click SELECTOR"); !e.empty()) return e;
              return Target("click", w[0], c.target, false);
          }}},
        {"drag", {K::Drag, ReadDrag}},
        {"down", {K::Down, OnePoint("down")}},
        {"move", {K::Move, OnePoint("move")}},
        {"up", {K::Up, [](const Words& w, Command&) { return Count(w, 0, "up"); }}},
        {"key",
         {K::Key,
          [](const Words& w, Command& c) {
              if (w.size() != 1 || w[0] != "back") return std::string("usage: key back");
              c.text = w[0];
              return std::string();
          }}},
        {"pref", {K::PrefSet, ReadPref}},
        {"ads", {K::Ads, OneWord("ads FILL")}},
        {"screenshot", {K::Screenshot, OneWord("screenshot FILE")}},
        {"dump", {K::Dump, OneWord("dump FILE|-")}},
        {"until", {K::Until, ReadUntil}},
        {"quit", {K::Quit, [](const Words& w, Command&) { return Count(w, 0, "quit"); }}},
    };
    return readers;
}

}  // namespace

// A quote opens a word only at the word's start: "Big Bar" in quotes is one word, but a quote
// inside an unquoted word is an ordinary character and blanks still end that word. There is no
// escape for a quote within quotes, and an empty pair gives an empty word.
std::vector<std::string> SplitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unclosed quote";
                return {};
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

LineParse ParseLine(const std::string& line) {
    LineParse parse;
    Words words = SplitWords(line, parse.error);
    // A blank line returns with neither a command nor an error.
    if (!parse.error.empty() || words.empty()) return parse;
    // No command starts with "#", so such a line is a comment (selectors never come first).
    if (words[0].starts_with("#")) return parse;
    int times = 1;
    if (words[0] == "repeat") {
        if (words.size() < 3 || !ParseInt(words[1], times) || times < 1 || times > 1000) {
            parse.error = "usage: repeat N COMMAND (N from 1 to 1000)";
            return parse;
        }
        // The size check above left at least three words, so words[0] still exists after two are
        // removed.
        words.erase(words.begin(), words.begin() + 2);
        if (words[0] == "repeat") {
            parse.error = "repeat cannot repeat a repeat";
            return parse;
        }
    }
    auto it = Readers().find(words[0]);
    if (it == Readers().end()) {
        parse.error = "unknown command \"" + words[0] + "\"";
        return parse;
    }
    Command command;
    command.kind = it->second.first;
    command.times = times;
    // Must come after kind is set, because ReadPref replaces it. The reader sees only the words
    // after the name, so its w[0] is the first argument.
    parse.error = it->second.second(Words(words.begin() + 1, words.end()), command);
    if (parse.error.empty()) parse.command = command;
    return parse;
}

}  // namespace velmora
