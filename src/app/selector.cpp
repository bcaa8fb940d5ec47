/*
 * Finds a game object from a short text. CheckSelector refuses malformed text, Matcher turns the
 * rest into a test on one object, and FindIn runs that test over the objects its visitor supplies.
 * FindObject searches the active scene and then the engine's survivors, while FindObjectUnder
 * stays with one root; both give back an object or an error message.
 */
#include "app/selector.h"

#include <optional>

#include "app/handler_name.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

// Compares whole names: "Bar/Fill" ends "Main/Bar/Fill" but not "Main/SideBar/Fill", where the
// character before it is no slash. The size check comes first because the subtractions after it
// would wrap round on a shorter path.
bool PathEndsWith(const std::string& path, const std::string& suffix) {
    if (path == suffix) return true;
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           path[path.size() - suffix.size() - 1] == '/';
}

bool HasBehaviour(const GameObject& object, const std::string& type) {
    for (auto& c : object.Components())
        if (dynamic_cast<Behaviour*>(c.get()) && c->TypeName() == type) return true;
    return false;
}

// "#Type.field=value": a behaviour of that class whose public field holds the value, written as
// the dump writes it (true, 21, a path) or as bare text.
struct FieldTest {
    std::string type, field;
    nlohmann::json value;
};

// "#Door.open=true" has its dot at 5 and its equals sign at 10, which gives the type "Door", the
// field "open" and the JSON value true.
std::optional<FieldTest> ParseFieldTest(const std::string& s) {
    size_t dot = s.find('.'), eq = s.find('=');
    if (!s.starts_with("#") || dot == std::string::npos || eq == std::string::npos || eq < dot)
        return std::nullopt;
    std::string text = s.substr(eq + 1);
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // Text that is not JSON is kept as a string, so red needs no quotes; 21 does parse, and is
    // therefore a number that never equals a string field holding "21".
    if (value.is_discarded()) value = text;
    return FieldTest{s.substr(1, dot - 1), s.substr(dot + 1, eq - dot - 1), value};
}

bool HasFieldValue(const GameObject& object, const FieldTest& test) {
    for (auto& c : object.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || c->TypeName() != test.type) continue;
        const TypeInfo* type = Reflection::Of(*b);
        const FieldInfo* field = type ? type->FindField(test.field) : nullptr;
        if (field && field->write(*b) == test.value) return true;
    }
    return false;
}

// "Class.Method" or "Class.Method(arg)" against a button's bindings.
bool BoundTo(const GameObject& object, const std::string& handler) {
    auto* button = object.GetComponent<Button>();
    if (!button) return false;
    // The argument takes part in the comparison only when the selector has a parenthesis.
    bool withArg = handler.find('(') != std::string::npos;
    for (const ButtonBinding& b : button->bindings)
        if ((withArg ? HandlerNameWithArg(b) : HandlerName(b)) == handler) return true;
    return false;
}

// The order of the cases matters: the field test comes before the plain type, and both before the
// path, so the slash in "#Door.key=Hall/Key" does not make it a path. The lambdas copy their text,
// so they can outlive s.
std::function<bool(const GameObject&)> Matcher(const std::string& s) {
    if (std::optional<FieldTest> test = ParseFieldTest(s))
        return [test = *test](const GameObject& o) { return HasFieldValue(o, test); };
    if (s.starts_with("#")) {
        std::string type = s.substr(1);
        return [type](const GameObject& o) { return HasBehaviour(o, type); };
    }
    if (s.starts_with("@")) {
        std::string handler = s.substr(1);
        return [handler](const GameObject& o) { return BoundTo(o, handler); };
    }
    if (s.starts_with("tag=")) {
        std::string tag = s.substr(4);
        return [tag](const GameObject& o) { return o.Tag() == tag; };
    }
    if (s.find('/') != std::string::npos)
        return [s](const GameObject& o) { return PathEndsWith(o.Path(), s); };
    return [s](const GameObject& o) { return o.Name() == s; };
}

}  // namespace

std::string CheckSelector(const std::string& s) {
    if (s.empty()) return "empty selector";
    if (s == "#" || s == "@" || s == "tag=") return "selector \"" + s + "\" names nothing";
    if (s.starts_with("#") && s.find('=') != std::string::npos) {
        size_t dot = s.find('.'), eq = s.find('=');
        // A dot at 1 means an empty type, and eq < dot + 2 an empty field or an equals sign before
        // the dot: "#A.=1" has them at 2 and 3, and 3 < 4 refuses it.
        if (dot == std::string::npos || dot == 1 || eq < dot + 2)
            return "selector \"" + s + "\" wants #Type.field=value";
    }
    if (s.starts_with("@")) {
        size_t dot = s.find('.');
        if (dot == std::string::npos || dot == 1 || dot + 1 == s.size())
            return "selector \"" + s + "\" wants @Class.Method";
    }
    // Field values and handler arguments may hold slashes of their own, so "#" and "@" selectors
    // are exempt.
    if (s.find("//") != std::string::npos || s.front() == '/' || s.back() == '/')
        if (!s.starts_with("@") && !s.starts_with("#"))
            return "selector \"" + s + "\" has an empty name in its path";
    return {};
}

void VisitAllObjects(Engine& engine, const std::function<void(GameObject&)>& visit) {
    // Loops over copies of the root lists, so a visit that adds or removes a root does not upset
    // the loop.
    for (auto& root : std::vector(engine.ActiveScene().Roots())) root->Visit(visit);
    for (auto& root : std::vector(engine.Survivors())) root->Visit(visit);
}

namespace {

SelectorMatch FindIn(const std::function<void(const std::function<void(GameObject&)>&)>& visitAll,
                     const std::string& selector) {
    SelectorMatch match;
    match.error = CheckSelector(selector);
    if (!match.error.empty()) return match;
    auto matches = Matcher(selector);
    GameObject* firstInactive = nullptr;
    visitAll([&](GameObject& o) {
        // The callback has no way to end the walk, so after an active match it just passes over
        // the rest; the first active match in visiting order wins.
        if (match.object || !matches(o)) return;
        if (o.ActiveInHierarchy())
            match.object = &o;
        else if (!firstInactive)
            firstInactive = &o;
    });
    // An inactive object is the answer only when no active one matches.
    if (!match.object) match.object = firstInactive;
    if (!match.object) match.error = "no object matches \"" + selector + "\"";
    return match;
}

}  // namespace

SelectorMatch FindObject(Engine& engine, const std::string& selector) {
    return FindIn([&engine](const auto& visit) { VisitAllObjects(engine, visit); }, selector);
}

SelectorMatch FindObjectUnder(GameObject& root, const std::string& selector) {
    SelectorMatch match = FindIn([&root](const auto& visit) { root.Visit(visit); }, selector);
    // Only FindIn's not-found message is reworded, while CheckSelector's messages pass through;
    // the prefix tested here must stay in step with FindIn's text.
    if (!match.object && match.error.starts_with("no object"))
        match.error = "no part of " + root.Path() + " matches \"" + selector + "\"";
    return match;
}

}  // namespace velmora
