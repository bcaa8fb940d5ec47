// Reading an `until` condition from its tokens.
#include <map>
#include <set>

#include "app/condition.h"
#include "app/selector.h"

namespace velmora {
namespace {

// These names must match the branches of PropertyOf; one listed here without a branch there would
// parse and then read as null.
const std::set<std::string>& Properties() {
    static const std::set<std::string> names{"exists", "active", "activeSelf", "interactable",
                                             "fill",   "x",      "y",          "alpha",
                                             "sprite", "text"};
    return names;
}

// None doubles as "not an operator", which is how ReadComparison notices that a clause has no
// comparison.
CompareOp OpOf(const std::string& token) {
    static const std::map<std::string, CompareOp> ops{{"==", CompareOp::Eq}, {"!=", CompareOp::Ne},
                                                      {"<", CompareOp::Lt},  {"<=", CompareOp::Le},
                                                      {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
    auto it = ops.find(token);
    return it == ops.end() ? CompareOp::None : it->second;
}

// Where the selector in "SELECTOR.rest" ends: "@Class.Method" and "@Class.Method(arg)" keep
// their own dot; other selectors end at the first dot.
size_t SelectorEnd(const std::string& token) {
    if (!token.starts_with("@")) return token.find('.');
    size_t dot = token.find('.');
    if (dot == std::string::npos) return dot;
    // A bracket opening before the next dot belongs to the method, and dots inside it are skipped.
    // In "@Foo.Bar(a.b).active" the bracket at 8 precedes the dot at 10, so the search resumes
    // from the closing bracket at 12 and returns 13. An unclosed bracket gives npos.
    size_t paren = token.find('(', dot);
    size_t next = token.find('.', dot + 1);
    if (paren != std::string::npos && (next == std::string::npos || paren < next)) {
        size_t close = token.find(')', paren);
        return close == std::string::npos ? std::string::npos : token.find('.', close);
    }
    return next;
}

// "SELECTOR.PROPERTY" or "SELECTOR.Behaviour.Field" into the atom; an error message or empty.
std::string ReadAccessor(const std::string& token, ConditionAtom& atom) {
    size_t end = SelectorEnd(token);
    // The second test refuses a token that ends in its dot, such as "Soap.", before an empty name
    // can be read.
    if (end == std::string::npos || end + 1 >= token.size())
        return "\"" + token + "\" wants SELECTOR.property or SELECTOR.Behaviour.Field";
    atom.selector = token.substr(0, end);
    if (std::string bad = CheckSelector(atom.selector); !bad.empty()) return bad;
    std::string rest = token.substr(end + 1);
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
        // Property names win over fields in the short form: "#SoundManager.active" is the object's
        // property, and a field of that name needs "#SoundManager.SoundManager.active".
        if (Properties().count(rest)) {
            atom.kind = ConditionAtom::Kind::Property;
            atom.name = rest;
            return {};
        }
        // Only a "#" selector names a behaviour that the short form can fall back on, so for other
        // selectors a lone unknown word is an error.
        if (!atom.selector.starts_with("#"))
            return "unknown property \"" + rest +
                   "\" (exists, active, activeSelf, interactable, fill, x, y, alpha, sprite, text)";
        atom.kind = ConditionAtom::Kind::Field;
        atom.behaviour = atom.selector.substr(1);
        atom.name = rest;
        return {};
    }
    atom.kind = ConditionAtom::Kind::Field;
    atom.behaviour = rest.substr(0, dot);
    atom.name = rest.substr(dot + 1);
    if (atom.behaviour.empty() || atom.name.empty() || atom.name.find('.') != std::string::npos)
        return "\"" + token + "\" wants SELECTOR.Behaviour.Field";
    return {};
}

// A cursor over the token list that consumes one clause per Read and leaves the joining word to
// ParseCondition. It keeps a reference, so the tokens must outlive it. Peek and Take do not check
// the range; test AtEnd before calling either.
class AtomReader {
  public:
    explicit AtomReader(const std::vector<std::string>& tokens) : tokens(tokens) {}

    bool AtEnd() const { return pos >= tokens.size(); }
    const std::string& Peek() const { return tokens[pos]; }
    std::string Take() { return tokens[pos++]; }

    // One clause; an error message or empty.
    std::string Read(ConditionAtom& atom) {
        // One "not" is taken per clause; a second would be read as an accessor and refused for
        // lacking a dot.
        if (!AtEnd() && Peek() == "not") {
            atom.negated = true;
            Take();
        }
        if (AtEnd()) return "condition ends where a test was expected";
        std::string head = Take();
        if (head == "scene" || head == "time" || head == "frame") {
            atom.kind = head == "scene" ? ConditionAtom::Kind::Scene
                                        : (head == "time" ? ConditionAtom::Kind::Time
                                                          : ConditionAtom::Kind::Frame);
            return ReadComparison(atom, true);
        }
        if (head == "pref") {
            if (AtEnd()) return "pref wants a key";
            atom.kind = ConditionAtom::Kind::Pref;
            atom.name = Take();
            return ReadComparison(atom, false);
        }
        if (std::string error = ReadAccessor(head, atom); !error.empty()) return error;
        return ReadComparison(atom, false);
    }

  private:
    // Without an operator an optional comparison consumes nothing and leaves op at None, so the
    // next token is still there for ParseCondition to read as "and" or "or".
    std::string ReadComparison(ConditionAtom& atom, bool required) {
        if (AtEnd() || OpOf(Peek()) == CompareOp::None) {
            if (!required) return {};
            return AtEnd() ? "condition ends where a comparison (==, !=, <, <=, >, >=) was expected"
                           : "expected a comparison (==, !=, <, <=, >, >=), got \"" + Peek() + "\"";
        }
        atom.op = OpOf(Take());
        if (AtEnd()) return "comparison wants a value";
        // The value is one token taken as it stands, so even "and" is a value in this place.
        atom.value = Take();
        return {};
    }

    const std::vector<std::string>& tokens;
    size_t pos = 0;
};

}  // namespace

ConditionParse ParseCondition(const std::vector<std::string>& tokens) {
    ConditionParse parse;
    for (const std::string& t : tokens)
        parse.condition.text += (parse.condition.text.empty() ? "" : " ") + t;
    if (tokens.empty()) {
        parse.error = "until wants a condition";
        return parse;
    }
    AtomReader reader(tokens);
    // The first group must exist before the loop, which appends to the last one. "a and b or c"
    // becomes {{a, b}, {c}}, and that nesting is what makes "and" bind tighter.
    parse.condition.anyOf.emplace_back();
    while (true) {
        ConditionAtom atom;
        parse.error = reader.Read(atom);
        if (!parse.error.empty()) return parse;
        parse.condition.anyOf.back().push_back(atom);
        if (reader.AtEnd()) return parse;
        // After a trailing "and" or "or" the loop goes round once more, and Read reports that a
        // test is missing.
        std::string joint = reader.Take();
        if (joint == "or")
            parse.condition.anyOf.emplace_back();
        else if (joint != "and") {
            parse.error = "expected and, or or the end of the condition, got \"" + joint + "\"";
            return parse;
        }
    }
}

}  // namespace velmora
